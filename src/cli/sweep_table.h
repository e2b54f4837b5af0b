#pragma once
// The Bode sweep as a table: the plot's own 500 points, or another log-spaced grid
// evaluated by the same loop model.

#include <string>
#include <vector>

#include "cli/json_writer.h"
#include "engine/bode_sweep.h"
#include "engine/design_state.h"

namespace lokr::cli {

struct SweepRow {
  float f_hz;
  PointResponse r;
};

std::vector<SweepRow> PlotSweepRows(const std::vector<BodePoint>& points);

// `points` frequencies from `from_hz` to `to_hz`, evenly spaced in log f, on the design
// as the analysis left it (a copy: the design's figures stay as they are).
std::vector<SweepRow> GridSweepRows(const DesignState& ds, float from_hz, float to_hz, int points,
                                    int closed_loop_times_n);

std::string SweepCsv(const std::vector<SweepRow>& rows);
Json SweepJson(const std::vector<SweepRow>& rows);
std::string SweepText(const std::vector<SweepRow>& rows);

}  // namespace lokr::cli
