// A channel change small enough for the loop to stay linear, against the continuous closed
// loop's step response: scipy_step_reference.py (in this folder, run by hand) builds each
// filter from its node equations and prints the frequency error at a few times and the
// lock time; its numbers are the expected values here. Every loop crosses over below
// fpfd/100.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "lock/lock_loops.h"
#include "lock/pump_lock.h"

namespace lokr::lock {
namespace {

// The published third-order targets realised at order 4 (T43 0.4) and by the active form.
chargepump::Filter FourthOrderFilter() {
  chargepump::Filter f{{chargepump::FilterForm::kPassive, 4}, {}};
  f.parts.C1 = 7.672119559e-11, f.parts.C2 = 2.066784009e-09, f.parts.R2 = 4307.24213;
  f.parts.C3 = 9.828960761e-12, f.parts.R3 = 15960.47588;
  f.parts.C4 = 2.50105517e-12, f.parts.R4 = 126816.2883;
  return f;
}

chargepump::Filter ActiveThirdOrderFilter() {
  chargepump::Filter f{{chargepump::FilterForm::kActive, 3}, {}};
  f.parts.C1 = 1.326876794e-10, f.parts.C2 = 2.005813887e-09, f.parts.R2 = 4429.202486;
  f.parts.C3 = 1.326876794e-10, f.parts.R3 = 2492.630166;
  return f;
}

struct SmallJump {
  const char* name;
  chargepump::LoopParts parts;  // before the jump
  chargepump::Filter filter;
  double tol_hz;
  std::vector<double> times_s, errors_hz;
  double lock_time_s;
};

// The error at t, straight between the samples; each sample is the mean over the period
// ending at it, so it stands for the time half a period before.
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

TEST(SmallJump, FollowsTheLinearClosedLoop) {
  const SmallJump cases[] = {
      {"second order",
       {1e-3, 60e6, 39200, 2e6},
       SecondOrderFilter(),
       2e3,
       {10e-6, 30e-6, 60e-6, 100e-6, 200e-6},
       {-1349783.87, 254307.427, 479930.934, 83618.4399, -80.9103629},
       0.000143715891},
      {"third order",
       {5e-3, 105e6, 5800, 10e6},
       ThirdOrderFilter(),
       10e3,
       {2e-6, 5e-6, 10e-6, 20e-6, 40e-6},
       {-5693946.26, 988553.925, 1988613.6, 375335.848, 6535.61354},
       3.79243703e-05},
      {"fourth order",
       {5e-3, 105e6, 5800, 10e6},
       FourthOrderFilter(),
       10e3,
       {2e-6, 5e-6, 10e-6, 20e-6, 40e-6},
       {-5715767.38, 995195.691, 1982007.28, 384237.743, 6507.62789},
       3.79290667e-05},
      {"active third order",
       {5e-3, 105e6, 5800, 10e6},
       ActiveThirdOrderFilter(),
       10e3,
       {2e-6, 5e-6, 10e-6, 20e-6, 40e-6},
       {-5694101.36, 988062.56, 1988106.59, 375668.941, 6573.6375},
       3.79499649e-05},
  };
  for (const SmallJump& c : cases) {
    SCOPED_TRACE(c.name);
    PumpLockInputs in = InLock(c.parts, c.filter, 1.5 * c.times_s.back());
    const double jump = c.parts.fpfd;  // one channel
    in.to_hz = in.from_hz + jump;
    in.criteria.tol_hz = c.tol_hz;
    in.max_samples = 1000000;  // every period
    const LockResult r = SimulatePumpLock(in);
    const double period = 1 / c.parts.fpfd;
    for (size_t k = 0; k < c.times_s.size(); ++k)
      EXPECT_NEAR(ErrorAt(r, c.times_s[k], period), c.errors_hz[k], 0.01 * jump) << c.times_s[k];
    ASSERT_TRUE(r.lock_time_s.has_value());
    EXPECT_NEAR(*r.lock_time_s / c.lock_time_s, 1, 0.02);
    EXPECT_EQ(r.cycle_slips, 0);
    EXPECT_DOUBLE_EQ(r.target_hz, in.to_hz);
  }
}

}  // namespace
}  // namespace lokr::lock
