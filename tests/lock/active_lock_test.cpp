// The active-integrator loop in time: a small reference step against the linear closed
// loop (scipy_active_reference.py, in this folder, run by hand, builds it from the
// circuit and prints the numbers here) for the detectors that are linear about lock, and
// the described figures: a step within the lock-in range FL settles without a slip, one
// between FL and the pull-in range FP slips and still locks. The loop is the performance
// figures' worked example (T1 1 ms, T2 0.1 ms, T3 0.01 ms, K 100000 1/s, KO 10000), with
// N 100 and FR 1 MHz: FL 1.57579 kHz, TL 0.1 ms, FP 6.75237 kHz, TP 115.45 us for the
// sine detector (KL 1), each range KL times that for the others.

#include "lock/active_lock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace lokr::lock {
namespace {

ActiveLockInputs WorkedExample(ActiveDetector detector, double reference_step_hz, double duration_s,
                               double fr_hz = 1e6) {
  ActiveLockInputs in;
  in.loop = {100e3, 10e-9, 10e3, 1e-9, 1e7, 1.0, 1, 100, 1e6, 1e4, 1500, fr_hz, detector};
  in.from_hz = 100 * fr_hz;
  in.to_hz = in.from_hz + 100 * reference_step_hz;
  in.criteria.tol_hz = 200;
  in.duration_s = duration_s;
  in.max_samples = 1000000;
  return in;
}

double ErrorAt(const LockResult& r, double t, double period_s) {
  for (size_t k = 1; k < r.samples.size(); ++k) {
    const double a = r.samples[k - 1].t_s - 0.5 * period_s, b = r.samples[k].t_s - 0.5 * period_s;
    if (a <= t && t <= b) {
      const double ea = r.samples[k - 1].frequency_error_hz, eb = r.samples[k].frequency_error_hz;
      return ea + (eb - ea) * (t - a) / (b - a);
    }
  }
  ADD_FAILURE() << "no samples around " << t;
  return 0;
}

TEST(ActiveLock, SmallStepFollowsTheLinearClosedLoop) {
  const std::vector<double> times = {50e-6, 100e-6, 200e-6, 400e-6, 800e-6};
  const std::vector<double> errors = {-11029.1238, -1954.00927, 6142.50484, 1521.84804,
                                      -24.3283203};
  const double jump = 20e3;
  // The EX-OR's and the JK flip-flop's square waves put a ripple of hundreds of kHz on this
  // VCO, which moves their edges off the mean model at 1 MHz; at 10 MHz it is ten times
  // shorter and they follow it too.
  const std::pair<ActiveDetector, double> cases[] = {
      {ActiveDetector::kSine, 1e6},        {ActiveDetector::kTriangle, 1e6},
      {ActiveDetector::kSawtooth, 1e6},    {ActiveDetector::kExOr, 10e6},
      {ActiveDetector::kJkFlipFlop, 10e6}, {ActiveDetector::kTriState, 1e6}};
  for (const auto& [d, fr] : cases) {
    SCOPED_TRACE(static_cast<int>(d));
    const LockResult r = SimulateActiveLock(WorkedExample(d, jump / 100, 1.5e-3, fr));
    const double period = 1 / (r.target_hz / 100);
    for (size_t k = 0; k < times.size(); ++k)
      EXPECT_NEAR(ErrorAt(r, times[k], period), errors[k], 0.01 * jump) << times[k];
    ASSERT_TRUE(r.lock_time_s.has_value());
    EXPECT_NEAR(*r.lock_time_s / 0.000752034704, 1, 0.02);
    EXPECT_EQ(r.cycle_slips, 0);
  }
}

TEST(ActiveLock, WithinTheLockInRangeNoSlipBeyondItPullInWithSlips) {
  constexpr double kFL = 1.57579e3, kFP = 6.75237e3;
  const LockResult within =
      SimulateActiveLock(WorkedExample(ActiveDetector::kSine, 0.8 * kFL, 3e-3));
  EXPECT_EQ(within.cycle_slips, 0);
  EXPECT_TRUE(within.lock_time_s.has_value());
  const LockResult beyond =
      SimulateActiveLock(WorkedExample(ActiveDetector::kSine, 0.75 * kFP, 5e-3));
  EXPECT_GT(beyond.cycle_slips, 0);
  EXPECT_TRUE(beyond.lock_time_s.has_value());
  // The tri-state detector's lock-in range is 2 pi times the sine's: the same step is
  // well inside it.
  const LockResult tri =
      SimulateActiveLock(WorkedExample(ActiveDetector::kTriState, 0.75 * kFP, 5e-3));
  EXPECT_EQ(tri.cycle_slips, 0);
}

TEST(ActiveLock, AtRestNothingMoves) {
  for (const ActiveDetector d : {ActiveDetector::kSine, ActiveDetector::kTriState}) {
    const LockResult r = SimulateActiveLock(WorkedExample(d, 0, 1e-3));
    EXPECT_EQ(r.cycle_slips, 0);
    for (const LockSample& s : r.samples) {
      EXPECT_NEAR(s.frequency_error_hz, 0, 1e-3);
      EXPECT_NEAR(s.phase_error_deg, 0, 1e-6);
      EXPECT_NEAR(s.tuning_v, 0, 1e-9);
    }
  }
}

}  // namespace
}  // namespace lokr::lock
