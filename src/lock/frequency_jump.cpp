#include "lock/frequency_jump.h"

#include <cmath>

namespace lokr::lock {

bool IsWhole(double x) {
  return std::fabs(x - std::round(x)) <= 1e-12 * std::fmax(1, std::fabs(x));
}

JumpPlan PlanJump(double n, double fpfd_hz, double from_hz, double to_hz, bool fractional) {
  JumpPlan plan;
  const double n_start = from_hz / fpfd_hz;
  if (fractional || IsWhole(n_start)) {
    plan.n_from = fractional ? n_start : std::round(n_start);
    plan.fpfd_from = fpfd_hz;
  } else {
    plan.n_from = n;
    plan.fpfd_from = from_hz / n;
  }
  const double channels = (to_hz - from_hz) / plan.fpfd_from;
  if (fractional || IsWhole(channels)) {
    plan.n_to = plan.n_from + (fractional ? channels : std::round(channels));
    plan.fpfd_to = plan.fpfd_from;
    plan.channel_change = to_hz != from_hz;
  } else {
    plan.n_to = plan.n_from;
    plan.fpfd_to = to_hz / plan.n_from;
  }
  return plan;
}

}  // namespace lokr::lock
