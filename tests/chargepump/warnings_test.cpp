// The crossover above fpfd/10 is warned by the synthesis and the analysis alike.

#include <gtest/gtest.h>

#include "chargepump/analysis.h"
#include "chargepump/synthesis.h"

namespace lokr::chargepump {
namespace {

const SynthesisTargets kTargets{.fc_hz = 60.6e3, .pm_deg = 54.5, .gamma = 1.136, .T31 = 0.6};
constexpr FilterKind kKind{FilterForm::kPassive, 3};

TEST(ChargePumpWarnings, CrossoverAboveATenthOfFpfd) {
  const LoopParts parts{5e-3, 105e6, 5800, 500e3};  // fpfd/10 = 50 kHz, below fc
  const Synthesis s = Synthesize(parts, kKind, kTargets);
  ASSERT_EQ(s.warnings.size(), 1u);
  EXPECT_EQ(s.warnings[0].kind, WarningKind::kCrossoverAboveTenthOfFpfd);
  EXPECT_EQ(s.warnings[0].text,
            "fc 6.06e+04 Hz is above fpfd/10 (5e+04 Hz): the continuous-time model no longer "
            "describes the sampled detector");
  const Analysis a = AnalyzeLoop(parts, s.filter);
  ASSERT_EQ(a.warnings.size(), 1u);
  EXPECT_EQ(a.warnings[0].kind, WarningKind::kCrossoverAboveTenthOfFpfd);
  EXPECT_TRUE(a.stable);  // the figures are still given
  EXPECT_NEAR(a.fc_hz / kTargets.fc_hz, 1, 1e-12);
}

TEST(ChargePumpWarnings, NoneAtOrBelowATenthOfFpfd) {
  for (double fpfd : {606e3, 1e6}) {
    const LoopParts parts{5e-3, 105e6, 5800, fpfd};
    EXPECT_TRUE(Synthesize(parts, kKind, kTargets).warnings.empty()) << fpfd;
  }
}

}  // namespace
}  // namespace lokr::chargepump
