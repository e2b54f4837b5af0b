// lokr cp noise: a charge-pump loop's phase noise at the output from each source over a
// log grid of offsets, the total, the integrated phase error and jitter over a band, and
// the reference spurs with --leakage; text, CSV or JSON.

#include <memory>
#include <string>
#include <utility>

#include "cli/chargepump/cp_commands.h"
#include "cli/chargepump/cp_loop.h"
#include "cli/chargepump/cp_loop_output.h"
#include "cli/chargepump/cp_noise_options.h"
#include "cli/chargepump/cp_noise_output.h"
#include "cli/chargepump/cp_options.h"
#include "cli/chargepump/cp_source.h"
#include "cli/command_output.h"
#include "cli/noise_output.h"
#include "cli/number_text.h"
#include "cli/options/output_format.h"
#include "cli/value_readers.h"

namespace lokr::cli {

namespace {

// Computes a loop's output phase noise and prints it in one of three formats. The typed texts are
// held here until the callback runs, then become a request and a grid, which are checked before
// the loop's source is read. The analysis takes the loop, the request and the grid, and its one
// result feeds the CSV, JSON or text writer. An end of the grid that was not typed stays unset
// down to the analysis, since its default may depend on the loop.
struct CpNoiseCommandOptions {
  CpLoopOptions loop;
  CpNoiseOptions noise;
  std::string from, to, points;
  bool json = false, csv = false;
};

// Leaves an untyped end empty for RunCpNoise to fill, as the upper default of fpfd/2 is not known
// before the loop is built.
CpNoiseGrid GridOf(const CpNoiseCommandOptions& a) {
  CpNoiseGrid grid;
  if (!a.from.empty()) grid.from_hz = FrequencyOption("--from", a.from);
  if (!a.to.empty()) grid.to_hz = FrequencyOption("--to", a.to);
  // Can only compare two typed ends. Equal ends are refused too: 1k to 1k spans no offsets.
  if (grid.from_hz && grid.to_hz && !(*grid.to_hz > *grid.from_hz))
    throw UsageError("--to", "must be above --from");
  if (!a.points.empty())
    grid.points_per_decade =
        static_cast<int>(WholeNumberOf("--points", a.points, 1, noise::kMaxPointsPerDecade));
  return grid;
}

int RunNoise(const std::string& command, const CpNoiseCommandOptions& a) {
  CheckOneFormat(a.json, a.csv);
  const CpNoiseRequest request = CpNoiseRequestOf(a.noise);
  const CpNoiseGrid grid = GridOf(a);
  const CpSource source = ReadCpSource(a.loop);
  const CpLoop loop = MakeCpLoop(source, CpFilterFrom::kAsGiven);
  const noise::PhaseNoiseResult result = RunCpNoise(loop, request, grid);
  ReportCpWarnings(command, loop);
  // The notes go to standard error so that standard output holds nothing but the table; the JSON
  // and the text carry them inside.
  if (a.csv) {
    Print(NoiseCsv(result));
    for (const std::string& note : CpNoiseNotes(result, loop))
      PrintError("lokr " + command + ": note: " + note);
  } else if (a.json) {
    Json out = CpLoopJson(command, source, loop);
    out["noise"] = CpNoiseJson(request, grid, result, loop);
    PrintJson(std::move(out));
  } else {
    Print(CpNoiseText(result, loop));
  }
  return 0;
}

}  // namespace

void SetUpCpNoiseCommand(CLI::App& sub, CommandRun& run) {
  auto a = MakeOptions<CpNoiseCommandOptions>(run);
  AddCpLoopOptions(sub, a->loop, {.targets = true, .components = true});
  AddCpNoiseOptions(sub, a->noise);
  sub.add_option("--from", a->from,
                 "first offset of the table [Hz] (default " +
                     ShortestText(noise::kDefaultMinOffsetHz) + " Hz)")
      ->type_name("VALUE[Hz]");
  sub.add_option("--to", a->to, "last offset of the table [Hz] (default fpfd/2)")
      ->type_name("VALUE[Hz]");
  sub.add_option("--points", a->points,
                 "offsets a decade [1 to " + std::to_string(noise::kMaxPointsPerDecade) +
                     "] (default " + std::to_string(noise::kCurvePointsPerDecade) + ")")
      ->type_name("N");
  sub.add_flag("--csv", a->csv, "a header row and one line an offset, a column a source");
  AddJsonFlag(sub, a->json);
  // The options are captured by value but run by reference, so run must outlive the parse that
  // fires this callback.
  sub.callback([a, &run, command = CpCommandName(sub)] {
    run.status = RunCpCommand(command, [&] { return RunNoise(command, *a); });
  });
}

}  // namespace lokr::cli
