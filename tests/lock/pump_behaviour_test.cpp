// What a charge-pump loop does in time beyond the linear model: where a leaking,
// mismatched pump settles (charge balance), a large jump's cycle slips, a loop at rest, a
// fractional ratio, and a run refused or stopped.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <stop_token>
#include <thread>

#include "chargepump/input_error.h"
#include "chargepump/synthesis.h"
#include "lock/lock_loops.h"
#include "lock/pump_lock.h"

namespace lokr::lock {
namespace {

// A 2 GHz loop at fpfd 50 MHz crossing over at 500 kHz, its pump 200 uA.
PumpLockInputs FastLoop(double duration_s) {
  const chargepump::LoopParts parts{200e-6, 100e6, 40, 50e6};
  const chargepump::Synthesis s =
      chargepump::Synthesize(parts, {chargepump::FilterForm::kPassive, 3}, {500e3, 50, 1, 0.3, 0});
  return InLock(parts, s.filter, duration_s);
}

TEST(PumpLock, LeakingMismatchedPumpSettlesAtChargeBalance) {
  PumpLockInputs in = FastLoop(400e-6);
  in.iup = 200e-6, in.idn = 190e-6, in.leakage = 2e-6, in.reset_delay_s = 100e-12;
  // Each period the up pulse, (lead + reset) long, replaces the leaked charge and what the
  // down current takes in the reset pulse: Iup (lead + t) - Idn t = Ileak / fpfd.
  const double lead_s = (2e-6 / 50e6 + (190e-6 - 200e-6) * 100e-12) / 200e-6;
  ASSERT_NEAR(lead_s, 195e-12, 1e-15);
  const LockResult r = SimulatePumpLock(in);
  EXPECT_NEAR(r.phase_offset_s, lead_s, 0.1e-12);
  EXPECT_NEAR(r.samples.back().phase_error_deg, lead_s * 50e6 * 360, 1e-3);
  EXPECT_EQ(r.cycle_slips, 0);
}

TEST(PumpLock, AtRestNothingMoves) {
  PumpLockInputs in = FastLoop(100e-6);
  in.reset_delay_s = 1e-9;
  in.v_lock = 1.7;
  const LockResult r = SimulatePumpLock(in);
  EXPECT_EQ(r.end, RunEnd::kDuration);
  EXPECT_EQ(r.detector_cycles, 5000);
  ASSERT_TRUE(r.lock_time_s.has_value());
  EXPECT_EQ(*r.lock_time_s, 0);
  EXPECT_EQ(r.cycle_slips, 0);
  for (const LockSample& s : r.samples) {
    // Parts in 1e12: the rounding of the edges' times, which carry the time since t = 0.
    EXPECT_NEAR(s.frequency_error_hz, 0, 1e-2);
    EXPECT_NEAR(s.phase_error_deg, 0, 1e-7);
    EXPECT_NEAR(s.tuning_v, 1.7, 1e-9);
  }
}

TEST(PumpLock, LargeJumpSlipsTheSameCyclesAtAFinerEventTolerance) {
  // 50 channels: 2.5 GHz on 2 GHz, far beyond what the detector follows in one turn.
  PumpLockInputs in = FastLoop(60e-6);
  in.to_hz = in.from_hz + 50 * 50e6;
  const LockResult coarse = SimulatePumpLock(in);
  in.event_tolerance_s = 1e-18;
  const LockResult fine = SimulatePumpLock(in);
  EXPECT_GT(coarse.cycle_slips, 10);
  EXPECT_EQ(fine.cycle_slips, coarse.cycle_slips);
  ASSERT_TRUE(coarse.lock_time_s && fine.lock_time_s);
  EXPECT_NEAR(*fine.lock_time_s, *coarse.lock_time_s, 1e-9);
  EXPECT_GT(coarse.overshoot_hz, 0);
}

TEST(PumpLock, MashDividerLocksToTheFractionalRatio) {
  for (int order = 1; order <= 4; ++order) {
    SCOPED_TRACE(order);
    PumpLockInputs in = FastLoop(200e-6);
    in.mash_order = order;
    in.to_hz = in.from_hz + 0.3 * 50e6;  // N 40 to 40.3
    in.criteria.tol_hz = 1e6;
    const LockResult r = SimulatePumpLock(in);
    EXPECT_NEAR(r.target_hz, 40.3 * 50e6, 50e6 / (1 << 24));
    // The output's mean over the last samples: the ratio's quantisation noise averages out.
    double sum = 0;
    const size_t last = 200;
    for (size_t k = r.samples.size() - last; k < r.samples.size(); ++k)
      sum += r.samples[k].frequency_error_hz;
    EXPECT_NEAR(sum / last, 0, 2e4);
    EXPECT_TRUE(r.lock_time_s.has_value());
  }
}

TEST(PumpLock, RefusesARunBeyondItsLimitsBeforeItStarts) {
  PumpLockInputs in = FastLoop(5);  // 2.5e8 detector cycles
  EXPECT_THROW(CheckPumpLockInputs(in), chargepump::InputError);
  in.duration_s = 11;
  EXPECT_THROW(CheckPumpLockInputs(in), chargepump::InputError);
  in.duration_s = 1e-3;
  in.reset_delay_s = 10e-9;  // half the period
  try {
    CheckPumpLockInputs(in);
    ADD_FAILURE();
  } catch (const chargepump::InputError& e) {
    EXPECT_EQ(e.value_name(), "reset_delay");
  }
}

TEST(PumpLock, AStopRequestEndsTheRunEarly) {
  PumpLockInputs in = FastLoop(3);  // 1.5e8 cycles, many seconds
  in.to_hz = in.from_hz + 50e6;
  std::stop_source stop;
  std::jthread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    stop.request_stop();
  });
  const LockResult r = SimulatePumpLock(in, stop.get_token());
  EXPECT_EQ(r.end, RunEnd::kStopped);
  EXPECT_LT(r.t_end_s, 3);
}

}  // namespace
}  // namespace lokr::lock
