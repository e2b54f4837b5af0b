// lokr noise: the phase noise each source gives at the loop's output over a log grid of
// offsets, the total, the integrated phase error and jitter over a band, and where the
// grid or band was cut at FR/2.

#include <memory>
#include <string>
#include <utility>

#include "cli/command_output.h"
#include "cli/commands/finished_design.h"
#include "cli/commands/sub_commands.h"
#include "cli/design_json.h"
#include "cli/noise_output.h"
#include "cli/number_text.h"
#include "cli/options/noise_options.h"
#include "cli/options/output_format.h"
#include "noise/phase_noise.h"

namespace lokr::cli {

namespace {

struct NoiseCommandOptions {
  DesignOptions design;
  NoiseOptions noise;
  GridTexts grid;  // the table's offsets: --points counts a decade
  bool csv = false, json = false;
};

int PrintNoise(const std::string& command, const NoiseCommandOptions& a,
               const NoiseRequest& request, const Json& inputs, const DesignRun& run) {
  const noise::PhaseNoiseResult result = RunNoise(request, run.ds);
  if (a.csv) {
    Print(NoiseCsv(result));
    for (const std::string& note : NoiseNotes(result, run.ds)) PrintError("lokr: note: " + note);
  } else if (a.json) {
    Json out = DesignJson(command, inputs, run);
    out["noise"] = NoiseJson(request, result, run.ds);
    PrintJson(std::move(out));
  } else {
    Print(NoiseText(result, run.ds));
  }
  return 0;
}

int RunNoiseCommand(const std::string& command, const NoiseCommandOptions& a) {
  CheckOneFormat(a.json, a.csv);
  const NoiseRequest request = NoiseRequestOf(a.noise, a.grid);
  return RunToResults(command, a.design, a.json, [&](const Json& inputs, const DesignRun& run) {
    return PrintNoise(command, a, request, inputs, run);
  });
}

}  // namespace

void SetUpNoiseCommand(CLI::App& sub, CommandRun& run) {
  auto a = MakeOptions<NoiseCommandOptions>(run);
  AddDesignOptions(sub, a->design);
  AddNoiseOptions(sub, a->noise);
  sub.add_option("--from", a->grid.from,
                 "first offset of the table [Hz] (default " +
                     ShortestText(noise::kDefaultMinOffsetHz) + " Hz)")
      ->type_name("VALUE[Hz]");
  sub.add_option("--to", a->grid.to, "last offset of the table [Hz] (default FR/2)")
      ->type_name("VALUE[Hz]");
  sub.add_option("--points", a->grid.points,
                 "offsets a decade [1 to " + std::to_string(noise::kMaxPointsPerDecade) +
                     "] (default " + std::to_string(noise::kCurvePointsPerDecade) + ")")
      ->type_name("N");
  sub.add_flag("--csv", a->csv, "a header row and one line an offset");
  AddJsonFlag(sub, a->json);
  sub.callback([a, &run, command = sub.get_name()] { run.status = RunNoiseCommand(command, *a); });
}

}  // namespace lokr::cli
