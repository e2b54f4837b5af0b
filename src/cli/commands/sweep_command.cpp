// lokr sweep: the Bode sweep of a design as a table, the plot's own points or another
// log-spaced grid.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/command_output.h"
#include "cli/commands/finished_design.h"
#include "cli/commands/sub_commands.h"
#include "cli/design_json.h"
#include "cli/options/frequency_grid.h"
#include "cli/options/output_format.h"
#include "cli/sweep_table.h"
#include "cli/usage_error.h"
#include "engine/bode_sweep.h"

namespace lokr::cli {

namespace {

struct SweepOptions {
  DesignOptions design;
  bool json = false, csv = false;
  GridTexts grid;
};

int PrintSweep(const std::string& command, const SweepOptions& a,
               const std::optional<GridRequest>& grid, const Json& inputs, const DesignRun& run) {
  std::vector<SweepRow> rows;
  if (!grid) {
    rows = PlotSweepRows(run.sweep);
  } else {
    // Unset ends and count are the plot's.
    const float from = grid->from_hz.value_or(run.sweep.front().f);
    const float to = grid->to_hz.value_or(run.sweep.back().f);
    if (!(to > from)) throw UsageError("--to", "must be above --from");
    const int points = grid->points ? grid->points : kBodeSweepPoints;
    rows = GridSweepRows(run.ds, from, to, points, ClosedLoopSetting());
  }
  if (a.csv) {
    Print(SweepCsv(rows));
  } else if (a.json) {
    Json out = DesignJson(command, inputs, run);
    out["sweep"] = SweepJson(rows);
    PrintJson(std::move(out));
  } else {
    Print(SweepText(rows));
  }
  return 0;
}

int RunSweep(const std::string& command, const SweepOptions& a) {
  CheckOneFormat(a.json, a.csv);
  const std::optional<GridRequest> grid = GridOf(a.grid);
  return RunToResults(command, a.design, a.json, [&](const Json& inputs, const DesignRun& run) {
    return PrintSweep(command, a, grid, inputs, run);
  });
}

}  // namespace

void SetUpSweepCommand(CLI::App& sub, CommandRun& run) {
  auto a = MakeOptions<SweepOptions>(run);
  AddDesignOptions(sub, a->design);
  AddJsonFlag(sub, a->json);
  sub.add_flag("--csv", a->csv, "a header row and one line a point");
  sub.add_option("--from", a->grid.from, "first frequency of another log-spaced grid [Hz]")
      ->type_name("VALUE[Hz]");
  sub.add_option("--to", a->grid.to, "last frequency of that grid [Hz]")->type_name("VALUE[Hz]");
  sub.add_option(
         "--points", a->grid.points,
         "points of that grid [2 or more] (default " + std::to_string(kBodeSweepPoints) + ")")
      ->type_name("N");
  sub.callback([a, &run, command = sub.get_name()] { run.status = RunSweep(command, *a); });
}

}  // namespace lokr::cli
