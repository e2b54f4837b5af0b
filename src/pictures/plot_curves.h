#pragma once
// The numbers a picture draws: the engine's Bode sweep, or the same loop model at
// log-spaced points of another range, and the step response's points. A picture sweeps
// a copy of the design, so the design itself is left as it was.

#include <vector>

#include "engine/bode_sweep.h"
#include "engine/design_state.h"
#include "engine/step_response.h"

namespace lokr::pictures {

struct BodeCurves {
  double from_hz, to_hz;  // the frequency axis
  std::vector<BodePoint> points;
};

// The plot screen's sweep of start decade D, point for point (SweepBode's floats), on
// the screen's axis 10^(D-3) .. 10^(D+1) Hz; the sweep's last points lie beyond it.
BodeCurves ScreenBodeCurves(const DesignState& ds, float decade, int closed_loop_times_n);

// 120 points a decade from from_hz to to_hz, both included, evaluated as the sweep
// evaluates its points. A range that is not 0 < from < to with at most 20 decades
// raises failure 5.
BodeCurves RangeBodeCurves(const DesignState& ds, double from_hz, double to_hz,
                           int closed_loop_times_n);

// The 481 points of the step response.
std::vector<StepResponsePoint> StepCurves(const DesignState& ds);

}  // namespace lokr::pictures
