#pragma once
// The bookkeeping both loop families' simulations share: each comparison period's mean
// output frequency against the target, the lock band, the overshoot, the phase error of
// each edge pair, the phase offset over the run's last tenth and the decimated samples.

#include <cstdint>
#include <optional>

#include "lock/lock_result.h"

namespace lokr::lock {

struct LockCriteria {
  double tol_hz = 0;
  std::optional<double> tol_deg;
};

struct TrackerSetup {
  double target_hz = 0;
  double jump_sign = 1;  // the jump's direction: +1 or -1
  double period_s = 0;   // comparison period after the jump
  double duration_s = 0;
  int max_samples = 0;
  LockCriteria criteria;
};

class LockTracker {
 public:
  explicit LockTracker(const TrackerSetup& setup, double start_error_hz, double start_v);

  // A detector edge pair completed: the reference's lead over the divider, s.
  void EdgePair(double t_s, double lead_s);
  // A comparison period ended at t with `cycles` output cycles in it.
  void PeriodEnd(double t_s, double cycles, double tuning_v);
  void Slip(std::int64_t turns = 1) { result_.cycle_slips += turns; }
  // Whether the last period's frequency says the loop has run away.
  bool Diverged() const { return diverged_; }

  LockResult Finish(double t_end_s, std::int64_t events, RunEnd end);

 private:
  TrackerSetup s_;
  LockResult result_;
  std::int64_t stride_ = 1;
  double last_out_s_ = 0;  // end of the last period outside the criteria
  bool last_period_out_ = true;
  double phase_deg_ = 0;
  double lead_sum_ = 0;
  std::int64_t leads_ = 0;
  bool diverged_ = false;
};

}  // namespace lokr::lock
