// lokr cp tolerance: random trials of a charge-pump loop with every R and C, Kvco and the
// pump's current spread over their tolerances: the statistics of fc, PM, gain margin,
// closed-loop bandwidth and peaking, their histograms, the corners and the share of trials
// below the phase-margin limit.

#include <memory>
#include <string>
#include <utility>

#include "chargepump/loop_evaluator.h"
#include "cli/chargepump/cp_commands.h"
#include "cli/chargepump/cp_loop.h"
#include "cli/chargepump/cp_loop_output.h"
#include "cli/chargepump/cp_options.h"
#include "cli/chargepump/cp_source.h"
#include "cli/chargepump/cp_tolerance_options.h"
#include "cli/chargepump/cp_tolerance_output.h"
#include "cli/command_output.h"
#include "cli/options/output_format.h"

namespace lokr::cli {

namespace {

struct CpToleranceCommandOptions {
  CpLoopOptions loop;
  CpToleranceOptions tolerance;
  bool json = false, csv = false;
};

int RunTolerance(const std::string& command, const CpToleranceCommandOptions& a) {
  CheckOneFormat(a.json, a.csv);
  const ToleranceSettings settings = CpToleranceSettingsOf(a.tolerance);
  const CpSource source = ReadCpSource(a.loop);
  const CpLoop loop = MakeCpLoop(source, CpFilterFrom::kAsGiven);
  const chargepump::LoopEvaluator evaluator(loop.parts, loop.filter);
  const ToleranceResult result =
      RunToleranceAnalysis(evaluator.Parts(), evaluator, settings, CommandStopToken());
  ReportCpWarnings(command, loop);
  if (a.csv) {
    Print(CpToleranceCsv(result));
  } else if (a.json) {
    Json out = CpLoopJson(command, source, loop);
    out["tolerance"] = CpToleranceJson(settings, result);
    PrintJson(std::move(out));
  } else {
    Print(CpToleranceText(settings, result));
  }
  return 0;
}

}  // namespace

void SetUpCpToleranceCommand(CLI::App& sub, CommandRun& run) {
  auto a = MakeOptions<CpToleranceCommandOptions>(run);
  AddCpLoopOptions(sub, a->loop, {.targets = true, .components = true});
  AddCpToleranceOptions(sub, a->tolerance);
  AddJsonFlag(sub, a->json);
  sub.add_flag("--csv", a->csv, "a header row and one line a figure");
  sub.callback([a, &run, command = CpCommandName(sub)] {
    run.status = RunCpCommand(command, [&] { return RunTolerance(command, *a); });
  });
}

}  // namespace lokr::cli
