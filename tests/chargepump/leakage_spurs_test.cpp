// The leakage spurs against a hand computation at one point.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "chargepump/analysis.h"

namespace lokr::chargepump {
namespace {

TEST(ChargePumpLeakageSpurs, PublishedSecondOrderDesignAt1nA) {
  // C1 145.48 pF, C2 906.49 pF, R2 47.776 kOhm at fpfd 200 kHz: A0 = 1051.97 pF,
  // T1 = C1 C2 R2 / A0 = 5.98925 us, T2 = R2 C2 = 43.3085 us, and
  // |Z| = |1 + j w T2| / (w A0 |1 + j w T1|). At 200 kHz: w = 1.256637e6, w T2 = 54.4230,
  // w T1 = 7.52632, |Z| = 54.4322 / (1.256637e6 * 1051.97e-12 * 7.59246) = 5423.26 ohm;
  // 60 MHz/V * 1 nA * 5423.26 / 200 kHz = 1.626978e-3, 20 log10 = -55.772 dBc.
  Components c;
  c.C1 = 145.48e-12, c.C2 = 906.49e-12, c.R2 = 47776;
  const LoopParts parts{1e-3, 60e6, 39200, 200e3};
  const Analysis a = AnalyzeLoop(parts, {{FilterForm::kPassive, 2}, c}, 1e-9);
  EXPECT_NEAR(a.z_at_fpfd_ohm, 5423.26, 0.01);
  ASSERT_TRUE(a.spurs);
  EXPECT_EQ(a.spurs->Ileak, 1e-9);
  EXPECT_NEAR(a.spurs->dbc[0], -55.772, 0.001);
  // At 2 and 3 fpfd by the same formula: |Z| falls about as 1/f, the spur as 1/f^2.
  for (int k = 2; k <= 3; ++k) {
    const double w = 2 * std::numbers::pi * k * 200e3;
    const double A0 = c.C1 + c.C2, T1 = c.C1 * c.C2 * c.R2 / A0, T2 = c.R2 * c.C2;
    const double z = std::hypot(1, w * T2) / (w * A0 * std::hypot(1, w * T1));
    EXPECT_NEAR(a.spurs->dbc[k - 1], 20 * std::log10(60e6 * 1e-9 * z / (k * 200e3)), 1e-9);
  }
  EXPECT_LT(a.spurs->dbc[2], a.spurs->dbc[1]);
  EXPECT_LT(a.spurs->dbc[1], a.spurs->dbc[0]);
}

TEST(ChargePumpLeakageSpurs, NoneWithoutALeakageCurrent) {
  Components c;
  c.C1 = 145.48e-12, c.C2 = 906.49e-12, c.R2 = 47776;
  EXPECT_FALSE(AnalyzeLoop({1e-3, 60e6, 39200, 200e3}, {{FilterForm::kPassive, 2}, c}).spurs);
}

}  // namespace
}  // namespace lokr::chargepump
