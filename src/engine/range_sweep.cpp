#include "engine/range_sweep.h"

#include <cmath>

#include "core/checked_math.h"
#include "engine/bounded_double.h"
#include "engine/fast_response.h"
#include "engine/frequency_response.h"

namespace lokr {

using bounded::Bounded;
using bounded::Exact;

RangeFrequencies::RangeFrequencies(double from_hz, double to_hz, int count)
    : from_(from_hz), count_(count) {
  const Bounded log_ratio = bounded::Log(Exact(to_hz) / Exact(from_hz));
  log_ratio_ = log_ratio.v;
  log_ratio_bound_ = log_ratio.e;
}

// The long double formula takes powl(ratio, step), one library call within the functions'
// allowance of the exact power. Here log, the product and exp each carry their own error
// into the bound of the exact power, and powl's allowance is added to it.
bool RangeFrequencies::TryFast(int i, float& f) const {
  // Any ratio to the power 0 is exactly 1: the first point is from_hz itself.
  if (i == 1) return bounded::StoreExact(from_, f);
  const Bounded step = Exact(i - 1) / Exact(count_ - 1);
  Bounded power = bounded::Exp(step * Bounded{log_ratio_, log_ratio_bound_});
  power.e = power.e * bounded::kGrow + std::fabs(power.v) * bounded::kFunction;
  return bounded::StoreIfClear(Exact(from_) * power, f);
}

std::vector<BodePoint> SweepRange(const DesignState& ds, double from_hz, double to_hz, int count,
                                  int closed_loop_times_n) {
  DesignState copy = ds;
  const SweepModel model(copy);
  std::vector<BodePoint> points;
  points.reserve(count);
  const Real ratio = Div(Real{to_hz}, from_hz);
  const RangeFrequencies fast(from_hz, to_hz, count);
  for (int i = 1; i <= count; ++i) {
    BodePoint p{i, 0, 0, {}};
    if (!fast.TryFast(i, p.f)) {
      const Real step = count == 1 ? 0 : Real(i - 1) / (count - 1);
      p.f = Store(Real{from_hz} * Checked(std::pow(ratio, step)));
    }
    if (!fast::TryAngularFrequencyFast(copy, p.f, p.w)) p.w = AngularFrequency(copy, p.f);
    p.r = model.Evaluate(copy, p.f, p.w, closed_loop_times_n);
    points.push_back(p);
  }
  return points;
}

}  // namespace lokr
