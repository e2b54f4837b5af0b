// lokr netlist: an ngspice deck of a design's loop filter with an AC analysis over the
// sweep's range or another.

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "cli/command_output.h"
#include "cli/commands/finished_design.h"
#include "cli/commands/sub_commands.h"
#include "cli/options/frequency_grid.h"
#include "cli/usage_error.h"
#include "netlist/ngspice_deck.h"

namespace lokr::cli {

namespace {

struct NetlistCommandOptions {
  DesignOptions design;
  GridTexts grid;  // --from and --to
};

int PrintNetlist(const NetlistCommandOptions& a, const std::optional<GridRequest>& grid,
                 const DesignRun& run) {
  NetlistOptions options;
  const std::string& file = a.design.loaded.file;
  options.title = file.empty() ? "LOKR design" : "LOKR design " + file;
  if (grid) {
    options.from_hz = grid->from_hz;
    options.to_hz = grid->to_hz;
  }
  try {
    Print(NgspiceDeck(run.ds, options));
  } catch (const std::invalid_argument& e) {
    throw UsageError("netlist", e.what());
  }
  return 0;
}

int RunNetlist(const std::string& command, const NetlistCommandOptions& a) {
  const std::optional<GridRequest> grid = GridOf(a.grid);
  return RunToResults(command, a.design, false, [&](const Json&, const DesignRun& run) {
    return PrintNetlist(a, grid, run);
  });
}

}  // namespace

void SetUpNetlistCommand(CLI::App& sub, CommandRun& run) {
  auto a = MakeOptions<NetlistCommandOptions>(run);
  AddDesignOptions(sub, a->design);
  sub.add_option("--from", a->grid.from,
                 "first frequency of the AC analysis [Hz] (default: the sweep's)")
      ->type_name("VALUE[Hz]");
  sub.add_option("--to", a->grid.to,
                 "last frequency of the AC analysis [Hz] (default: the sweep's)")
      ->type_name("VALUE[Hz]");
  sub.callback([a, &run, command = sub.get_name()] { run.status = RunNetlist(command, *a); });
}

}  // namespace lokr::cli
