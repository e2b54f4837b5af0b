// lokr cp sweep: a charge-pump loop over frequency as a table, text, CSV or JSON.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cli/chargepump/cp_commands.h"
#include "cli/chargepump/cp_grid.h"
#include "cli/chargepump/cp_loop.h"
#include "cli/chargepump/cp_loop_output.h"
#include "cli/chargepump/cp_options.h"
#include "cli/chargepump/cp_source.h"
#include "cli/chargepump/cp_sweep.h"
#include "cli/command_output.h"
#include "cli/options/output_format.h"

namespace lokr::cli {

namespace {

struct CpSweepOptions {
  CpLoopOptions loop;
  CpGridTexts grid;
  bool json = false, csv = false;
};

int RunSweep(const std::string& command, const CpSweepOptions& a) {
  CheckOneFormat(a.json, a.csv);
  const CpSource source = ReadCpSource(a.loop);
  const CpLoop loop = MakeCpLoop(source, CpFilterFrom::kAsGiven);
  const std::vector<CpSweepRow> rows = CpSweepRows(loop, CpGridOf(a.grid, loop.analysis.fc_hz));
  ReportCpWarnings(command, loop);
  if (a.csv) {
    Print(CpSweepCsv(rows));
  } else if (a.json) {
    Json out = CpLoopJson(command, source, loop);
    out["sweep"] = CpSweepJson(rows);
    PrintJson(std::move(out));
  } else {
    Print(CpSweepText(rows));
  }
  return 0;
}

}  // namespace

void SetUpCpSweepCommand(CLI::App& sub, CommandRun& run) {
  auto a = MakeOptions<CpSweepOptions>(run);
  AddCpLoopOptions(sub, a->loop, {.targets = true, .components = true});
  AddJsonFlag(sub, a->json);
  sub.add_flag("--csv", a->csv, "a header row and one line a point");
  AddCpRangeOptions(sub, a->grid, "the table");
  AddCpPointsOption(sub, a->grid);
  sub.callback([a, &run, command = CpCommandName(sub)] {
    run.status = RunCpCommand(command, [&] { return RunSweep(command, *a); });
  });
}

}  // namespace lokr::cli
