#pragma once
// A charge-pump loop swept over frequency: the open loop G, the closed loop T = G/(1+G),
// the error E = 1/(1+G) and the filter's Z at log-spaced points, as a table.

#include <string>
#include <vector>

#include "cli/chargepump/cp_grid.h"
#include "cli/chargepump/cp_loop.h"
#include "cli/json_writer.h"

namespace lokr::cli {

struct CpSweepRow {
  double f_hz;
  double open_loop_db, open_loop_phase_deg;  // G, its phase followed (-180 deg far below)
  double closed_loop_db, closed_loop_phase_deg;
  double error_db;
  double z_ohm, z_phase_deg;  // the filter, its phase followed (-90 deg far below)
};

std::vector<CpSweepRow> CpSweepRows(const CpLoop& loop, const CpGrid& grid);

std::string CpSweepCsv(const std::vector<CpSweepRow>& rows);
Json CpSweepJson(const std::vector<CpSweepRow>& rows);
std::string CpSweepText(const std::vector<CpSweepRow>& rows);

}  // namespace lokr::cli
