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

// SweepRange's frequencies in double with error bounds (engine/bounded_double.h): the
// ratio's logarithm once for the range, one exponential a point, in place of a long
// double power a point.
class RangeFrequencies {
 public:
  RangeFrequencies(double from_hz, double to_hz, int count);

  // Point i's stored frequency where the bound proves its float; false, with f
  // unspecified, leaves it to the long double formula, failures included. Never raises.
  bool TryFast(int i, float& f) const;

 private:
  double from_;
  int count_;
  double log_ratio_;        // log(to/from) in double
  double log_ratio_bound_;  // its distance from the exact log of the long double quotient
};

}  // namespace lokr
