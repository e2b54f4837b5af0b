// lokr cp standard: the E-series candidates around a charge-pump loop's filter, best first
// by their fc and PM against the targets; --pick analyses one of them as the loop's filter
// and -o saves it as NAME.LKP.

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "cli/chargepump/cp_commands.h"
#include "cli/chargepump/cp_loop.h"
#include "cli/chargepump/cp_loop_output.h"
#include "cli/chargepump/cp_options.h"
#include "cli/chargepump/cp_source.h"
#include "cli/chargepump/cp_standard_output.h"
#include "cli/chargepump/cp_standard_search.h"
#include "cli/command_output.h"
#include "cli/options/output_format.h"
#include "cli/usage_error.h"
#include "cli/value_readers.h"
#include "core/failure.h"
#include "files/charge_pump_file.h"

namespace lokr::cli {

namespace {

// Two neighbours of each of the seven parts of order 4.
constexpr int kMostCandidates = 128;

struct CpStandardOptions {
  CpLoopOptions loop;
  std::string series = "E24";
  std::string pick;
  std::string output_name;  // -o
  bool json = false, csv = false;
};

struct CpStandardRequest {
  const ESeries* series = nullptr;
  int pick = 0;  // 1-based rank; 0 none
  std::string output_file;
};

std::string SeriesNames() {
  std::string names;
  for (const ESeries& s : AllESeries()) names += (names.empty() ? "" : ", ") + std::string(s.name);
  return names;
}

CpStandardRequest RequestOf(const CpStandardOptions& a) {
  CheckOneFormat(a.json, a.csv);
  CpStandardRequest r;
  r.series = FindESeries(a.series);
  if (!r.series) throw UsageError("--series", "'" + a.series + "' is not one of " + SeriesNames());
  if (!a.pick.empty()) {
    if (a.csv) throw UsageError("--csv", "is the candidates' table: --pick prints a loop");
    r.pick = static_cast<int>(WholeNumberOf("--pick", a.pick, 1, kMostCandidates));
  }
  if (!a.output_name.empty()) {
    if (!r.pick) throw UsageError("-o", "saves a picked candidate: give --pick N");
    r.output_file = ChargePumpFileName("-o", a.output_name);
  }
  return r;
}

// The loop with the picked candidate's values as its filter, analysed.
CpLoop PickedLoop(const CpSource& source, const CpLoop& loop, const SeriesCandidate& picked) {
  CpSource changed = source;
  changed.design = loop.design;
  changed.design.components = CandidateComponents(loop, picked);
  return MakeCpLoop(changed, CpFilterFrom::kAsGiven);
}

int RunStandard(const std::string& command, const CpStandardOptions& a) {
  const CpStandardRequest request = RequestOf(a);
  const CpSource source = ReadCpSource(a.loop);
  const CpLoop loop = MakeCpLoop(source, CpFilterFrom::kAsGiven);
  const CpStandardChoice choice = ChooseCpStandardValues(loop, *request.series);
  if (!request.pick) {
    ReportCpWarnings(command, loop);
    if (a.csv) {
      Print(CpStandardCsv(loop, choice));
    } else if (a.json) {
      Json out = CpLoopJson(command, source, loop);
      out["standard"] = CpStandardJson(loop, choice, 0);
      PrintJson(std::move(out));
    } else {
      Print(CpStandardText(loop, choice));
    }
    return 0;
  }
  if (request.pick > static_cast<int>(choice.candidates.size()))
    throw UsageError("--pick", "'" + a.pick + "': there are " +
                                   std::to_string(choice.candidates.size()) + " candidates");
  const SeriesCandidate& candidate = choice.candidates[request.pick - 1];
  if (candidate.failure) return ReportFailure(candidate.failure);
  const CpLoop picked = PickedLoop(source, loop, candidate);
  ReportCpWarnings(command, picked);
  if (!request.output_file.empty()) {
    try {
      WriteChargePumpFile(std::filesystem::current_path(), request.output_file, picked.design);
    } catch (const Failure& f) {
      return ReportFailure(f.number(), request.output_file);
    }
  }
  if (a.json) {
    Json out = CpLoopJson(command, source, picked);
    out["standard"] = CpStandardJson(loop, choice, request.pick);
    if (!request.output_file.empty()) out["saved"] = request.output_file;
    PrintJson(std::move(out));
  } else {
    Print(CpStandardText(loop, choice) + "\nCandidate " + std::to_string(request.pick) +
          " as the filter:\n" + CpLoopText(picked));
    if (!request.output_file.empty()) Print("Saved " + request.output_file + "\n");
  }
  return 0;
}

}  // namespace

void SetUpCpStandardCommand(CLI::App& sub, CommandRun& run) {
  auto a = MakeOptions<CpStandardOptions>(run);
  AddCpLoopOptions(sub, a->loop, {.targets = true, .components = true});
  sub.add_option("--series", a->series,
                 "the series every R and C comes from [" + SeriesNames() + "] (default E24)")
      ->type_name("E6..E192");
  sub.add_option("--pick", a->pick,
                 "take candidate N (1 best) as the filter and print the loop's figures [1 to the "
                 "candidates' count]")
      ->type_name("N");
  sub.add_option("-o", a->output_name,
                 "save the picked candidate's design as NAME.LKP in the current folder (with "
                 "--pick)")
      ->type_name("NAME");
  AddJsonFlag(sub, a->json);
  sub.add_flag("--csv", a->csv, "a header row and one line a candidate");
  sub.callback([a, &run, command = CpCommandName(sub)] {
    run.status = RunCpCommand(command, [&] { return RunStandard(command, *a); });
  });
}

}  // namespace lokr::cli
