// lokr cp design and lokr cp analyze: a charge-pump loop's figures, its filter synthesised
// from the targets or given by its components, and its design file saved with -o.

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "cli/chargepump/cp_commands.h"
#include "cli/chargepump/cp_loop.h"
#include "cli/chargepump/cp_loop_output.h"
#include "cli/chargepump/cp_options.h"
#include "cli/chargepump/cp_source.h"
#include "cli/command_output.h"
#include "cli/options/output_format.h"
#include "core/failure.h"
#include "files/charge_pump_file.h"

namespace lokr::cli {

namespace {

struct CpFiguresOptions {
  CpLoopOptions loop;
  std::string output_name;  // -o
  bool json = false;
};

int RunFigures(const std::string& command, const CpFiguresOptions& a, CpFilterFrom from) {
  std::string output_file;
  if (!a.output_name.empty()) output_file = ChargePumpFileName("-o", a.output_name);
  const CpSource source = ReadCpSource(a.loop);
  if (from == CpFilterFrom::kAsGiven && source.origin.kind == CpOrigin::Kind::kOptions &&
      !source.design.components)
    throw UsageError("--c1",
                     "give the filter's components: --c1 --c2 --r2, with --c3 --r3 at orders 3 "
                     "and 4 and --c4 --r4 at order 4 (or a design file, or --json-in)");
  const CpLoop loop = MakeCpLoop(source, from);
  ReportCpWarnings(command, loop);
  if (!output_file.empty()) {
    try {
      WriteChargePumpFile(std::filesystem::current_path(), output_file, loop.design);
    } catch (const Failure& f) {
      return ReportFailure(f.number(), output_file);
    }
  }
  Json out = CpLoopJson(command, source, loop);
  if (!output_file.empty()) out["saved"] = output_file;
  if (a.json)
    PrintJson(std::move(out));
  else
    Print(CpLoopText(loop));
  if (!output_file.empty() && !a.json) Print("Saved " + output_file + "\n");
  return 0;
}

void SetUpFigures(CLI::App& sub, CommandRun& run, CpOptionSet set, CpFilterFrom from) {
  auto a = MakeOptions<CpFiguresOptions>(run);
  AddCpLoopOptions(sub, a->loop, set);
  sub.add_option("-o", a->output_name, "save the design as NAME.LKP in the current folder")
      ->type_name("NAME");
  AddJsonFlag(sub, a->json);
  sub.callback([a, &run, from, command = CpCommandName(sub)] {
    run.status = RunCpCommand(command, [&] { return RunFigures(command, *a, from); });
  });
}

}  // namespace

void SetUpCpDesignCommand(CLI::App& sub, CommandRun& run) {
  SetUpFigures(sub, run, {.targets = true, .components = false}, CpFilterFrom::kSynthesis);
}

void SetUpCpAnalyzeCommand(CLI::App& sub, CommandRun& run) {
  SetUpFigures(sub, run, {.targets = false, .components = true}, CpFilterFrom::kAsGiven);
}

}  // namespace lokr::cli
