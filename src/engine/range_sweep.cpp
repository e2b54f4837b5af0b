#include "engine/range_sweep.h"

#include <cmath>

#include "core/checked_math.h"
#include "engine/frequency_response.h"

namespace lokr {

std::vector<BodePoint> SweepRange(const DesignState& ds, double from_hz, double to_hz, int count,
                                  int closed_loop_times_n) {
  DesignState copy = ds;
  const SweepModel model(copy);
  std::vector<BodePoint> points;
  points.reserve(count);
  const Real ratio = Div(Real{to_hz}, from_hz);
  for (int i = 1; i <= count; ++i) {
    const Real step = count == 1 ? 0 : Real(i - 1) / (count - 1);
    BodePoint p{i, Store(Real{from_hz} * Checked(std::pow(ratio, step))), 0, {}};
    p.w = AngularFrequency(copy, p.f);
    p.r = model.Evaluate(copy, p.f, p.w, closed_loop_times_n);
    points.push_back(p);
  }
  return points;
}

}  // namespace lokr
