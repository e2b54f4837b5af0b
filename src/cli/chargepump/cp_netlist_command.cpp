// lokr cp netlist: an ngspice deck of a charge-pump loop's filter, whose v(out) is Z(f).

#include <memory>
#include <stdexcept>
#include <string>

#include "cli/chargepump/cp_commands.h"
#include "cli/chargepump/cp_grid.h"
#include "cli/chargepump/cp_loop.h"
#include "cli/chargepump/cp_loop_output.h"
#include "cli/chargepump/cp_options.h"
#include "cli/chargepump/cp_source.h"
#include "cli/command_output.h"
#include "netlist/charge_pump_deck.h"

namespace lokr::cli {

namespace {

// Turns one charge-pump loop into a simulation deck and prints it. The loop is read and built
// first because the frequency grid is worked out from its crossover. The loop is then copied field
// by field into the deck's own input type. Every step runs inside the callback, so setting up the
// command reads nothing.
struct CpNetlistOptions {
  CpLoopOptions loop;
  CpGridTexts grid;  // --from and --to
};

int RunNetlist(const std::string& command, const CpNetlistOptions& a) {
  const CpSource source = ReadCpSource(a.loop);
  const CpLoop loop = MakeCpLoop(source, CpFilterFrom::kAsGiven);
  const CpGrid grid = CpGridOf(a.grid, loop.analysis.fc_hz);
  ReportCpWarnings(command, loop);
  ChargePumpDeckLoop deck;
  deck.parts = loop.parts;
  // A design that gives fpfd itself has no fref and R to state, so both then keep the deck's
  // initial values.
  if (!loop.design.fpfd_hz) {
    deck.fref_hz = loop.design.fref_hz;
    deck.r = loop.design.r;
  }
  deck.targets = loop.design.targets;
  deck.filter = loop.filter;
  deck.analysis = loop.analysis;
  ChargePumpDeckOptions options;
  if (source.origin.kind == CpOrigin::Kind::kFile) options.title = source.origin.name;
  options.from_hz = grid.from_hz;
  options.to_hz = grid.to_hz;
  options.points_per_decade = kCpPointsPerDecade;
  try {
    Print(ChargePumpDeck(deck, options));
  } catch (const std::invalid_argument& e) {
    // The deck's refusal becomes a usage error under the command's name, since no single option
    // can be blamed here.
    throw UsageError("netlist", e.what());
  }
  return 0;
}

}  // namespace

void SetUpCpNetlistCommand(CLI::App& sub, CommandRun& run) {
  auto a = MakeOptions<CpNetlistOptions>(run);
  AddCpLoopOptions(sub, a->loop, {.targets = true, .components = true});
  AddCpRangeOptions(sub, a->grid, "the AC analysis");
  sub.callback([a, &run, command = CpCommandName(sub)] {
    run.status = RunCpCommand(command, [&] { return RunNetlist(command, *a); });
  });
}

}  // namespace lokr::cli
