#include "lock/lock_tracker.h"

#include <algorithm>
#include <cmath>

namespace lokr::lock {

LockTracker::LockTracker(const TrackerSetup& setup, double start_error_hz, double start_v)
    : s_(setup) {
  result_.target_hz = s_.target_hz;
  const double cycles = std::ceil(s_.duration_s / s_.period_s);
  stride_ = std::max<std::int64_t>(
      1, static_cast<std::int64_t>(std::ceil(cycles / (s_.max_samples - 1))));
  result_.samples.reserve(static_cast<size_t>(cycles / stride_) + 2);
  result_.samples.push_back({0, start_error_hz, 0, start_v});
  last_period_out_ = std::fabs(start_error_hz) > s_.criteria.tol_hz;
}

void LockTracker::EdgePair(double t_s, double lead_s) {
  if (!std::isfinite(lead_s)) {
    diverged_ = true;
    return;
  }
  phase_deg_ = lead_s / s_.period_s * 360;
  if (t_s >= 0.9 * s_.duration_s) {
    lead_sum_ += lead_s;
    ++leads_;
  }
}

void LockTracker::PeriodEnd(double t_s, double cycles, double tuning_v) {
  const double error = cycles / s_.period_s - s_.target_hz;
  if (!std::isfinite(error) || !std::isfinite(tuning_v)) {
    diverged_ = true;  // nothing of it is recorded: every figure stays finite
    return;
  }
  ++result_.detector_cycles;
  result_.overshoot_hz = std::max(result_.overshoot_hz, s_.jump_sign * error);
  result_.final_frequency_error_hz = error;
  const bool out = !(std::fabs(error) <= s_.criteria.tol_hz) ||
                   (s_.criteria.tol_deg && !(std::fabs(phase_deg_) <= *s_.criteria.tol_deg));
  if (out) last_out_s_ = t_s;
  last_period_out_ = out;
  if (!(std::fabs(error) < 10 * s_.target_hz + 1)) diverged_ = true;
  if (result_.detector_cycles % stride_ == 0)
    result_.samples.push_back({t_s, error, phase_deg_, tuning_v});
}

LockResult LockTracker::Finish(double t_end_s, std::int64_t events, RunEnd end) {
  result_.t_end_s = t_end_s;
  result_.events = events;
  result_.end = end;
  if (!last_period_out_) result_.lock_time_s = last_out_s_;
  if (leads_ > 0) result_.phase_offset_s = lead_sum_ / static_cast<double>(leads_);
  return std::move(result_);
}

}  // namespace lokr::lock
