#pragma once
// The loop model over another frequency range than the Bode sweep's: log-spaced points
// from one frequency to another, each evaluated as the sweep evaluates its points. The
// command line's sweep tables and the pictures' chosen ranges both take it.

#include <vector>

#include "engine/bode_sweep.h"
#include "engine/design_state.h"

namespace lokr {

// `count` points, i = 1 .. count, at f(i) = from * (to/from)^((i-1)/(count-1)), formed
// in long double and stored (one point at from_hz when count is 1), evaluated on a copy
// of the design, whose figures stay as they are. Needs from_hz > 0 and count >= 1;
// raises the model's failures at the point where one happens.
std::vector<BodePoint> SweepRange(const DesignState& ds, double from_hz, double to_hz, int count,
                                  int closed_loop_times_n);

}  // namespace lokr
