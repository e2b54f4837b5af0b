// A loop whose phase passes -180 deg below its crossover: analysed, with its negative
// margin and a warning, never a margin read modulo 360 deg.

#include <gtest/gtest.h>

#include <algorithm>

#include "chargepump/analysis.h"

namespace lokr::chargepump {
namespace {

Filter UnstableFilter() {
  Components c;
  c.C1 = 100e-12, c.R2 = 4.7e3, c.C2 = 1.5e-9, c.R3 = 20e3, c.C3 = 1e-9;
  return {{FilterForm::kPassive, 3}, c};
}

const LoopParts kParts{100e-6, 20e6, 40, 1e6};

bool Warns(const Analysis& a, WarningKind kind) {
  return std::any_of(a.warnings.begin(), a.warnings.end(),
                     [kind](const Warning& w) { return w.kind == kind; });
}

TEST(ChargePumpUnstableLoop, ReadsANegativeMarginAtItsCrossover) {
  const Analysis a = AnalyzeLoop(kParts, UnstableFilter());
  EXPECT_NEAR(a.fc_hz, 17.84e3, 0.005e3);
  EXPECT_NEAR(a.pm_deg, -23.15, 0.005);
  EXPECT_FALSE(a.stable);
  ASSERT_TRUE(Warns(a, WarningKind::kUnstable));
  EXPECT_EQ(a.warnings.front().text,
            "unstable loop: the phase passes -180 deg below fc (PM -23.15 deg)");
  EXPECT_FALSE(Warns(a, WarningKind::kCrossoverAboveTenthOfFpfd));
}

TEST(ChargePumpUnstableLoop, PhaseIsBelowMinus180FromFarBelowTheCorners) {
  // T2 is shorter than T1 + T3, so the phase leaves -180 deg downwards and stays below:
  // no -180 deg point above fc, so no gain margin.
  const Analysis a = AnalyzeLoop(kParts, UnstableFilter());
  EXPECT_LT(a.T.T2, a.T.T1 + a.T.T3);
  EXPECT_FALSE(a.phase_crossover_hz);
  EXPECT_FALSE(a.gain_margin_db);
}

TEST(ChargePumpUnstableLoop, StableLoopOfTheSamePartsWarnsOfNothing) {
  // With C3 a hundredth as large its pole moves far above fc and the loop is stable.
  Filter filter = UnstableFilter();
  filter.parts.C3 = 10e-12;
  const Analysis a = AnalyzeLoop(kParts, filter);
  EXPECT_TRUE(a.stable);
  EXPECT_GT(a.pm_deg, 0);
  EXPECT_TRUE(a.warnings.empty());
}

}  // namespace
}  // namespace lokr::chargepump
