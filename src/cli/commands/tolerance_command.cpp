// lokr tolerance: random trials of a design with its parts spread over their tolerances,
// the statistics of each figure, their histograms, the worst-case corners and the
// shares of weak and failed trials.

#include <memory>
#include <string>
#include <utility>

#include "cli/command_output.h"
#include "cli/commands/finished_design.h"
#include "cli/commands/sub_commands.h"
#include "cli/design_json.h"
#include "cli/options/output_format.h"
#include "cli/options/tolerance_options.h"
#include "cli/tolerance_output.h"
#include "engine/active_loop.h"

namespace lokr::cli {

namespace {

struct ToleranceCommandOptions {
  DesignOptions design;
  ToleranceOptions tolerance;
  bool json = false;
};

int PrintTolerance(const std::string& command, const ToleranceCommandOptions& a,
                   const ToleranceSettings& settings, const Json& inputs, const DesignRun& run) {
  const ActiveLoopFigures loop(run.ds);
  const ToleranceResult result =
      RunToleranceAnalysis(loop.Parts(), loop, settings, CommandStopToken());
  if (a.json) {
    Json out = DesignJson(command, inputs, run);
    out["tolerance"] = ToleranceJson(settings, result);
    PrintJson(std::move(out));
  } else {
    Print(ToleranceText(settings, result));
  }
  return 0;
}

int RunTolerance(const std::string& command, const ToleranceCommandOptions& a) {
  const ToleranceSettings settings = ToleranceSettingsOf(a.tolerance);
  return RunToResults(command, a.design, a.json, [&](const Json& inputs, const DesignRun& run) {
    return PrintTolerance(command, a, settings, inputs, run);
  });
}

}  // namespace

void SetUpToleranceCommand(CLI::App& sub, CommandRun& run) {
  auto a = MakeOptions<ToleranceCommandOptions>(run);
  AddDesignOptions(sub, a->design);
  AddToleranceOptions(sub, a->tolerance);
  AddJsonFlag(sub, a->json);
  sub.callback([a, &run, command = sub.get_name()] { run.status = RunTolerance(command, *a); });
}

}  // namespace lokr::cli
