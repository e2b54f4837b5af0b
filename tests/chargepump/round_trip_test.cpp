// Random designs of every order and form through synthesis and back through the analysis
// of the components: the components realise what the synthesis asked for, and the loop
// they make crosses over at fc with the phase margin wanted.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "chargepump/analysis.h"
#include "chargepump/every_filter_kind.h"
#include "chargepump/filter_coefficients.h"
#include "chargepump/synthesis.h"

namespace lokr::chargepump {
namespace {

struct Design {
  LoopParts parts;
  SynthesisTargets targets;
};

std::string Describe(FilterKind kind, const Design& d) {
  return FilterKindName(kind) + ": fc " + std::to_string(d.targets.fc_hz) + " PM " +
         std::to_string(d.targets.pm_deg) + " gamma " + std::to_string(d.targets.gamma) + " T31 " +
         std::to_string(d.targets.T31) + " T43 " + std::to_string(d.targets.T43) + " Kphi " +
         std::to_string(d.parts.Kphi) + " Kvco " + std::to_string(d.parts.Kvco) + " N " +
         std::to_string(d.parts.N);
}

// Sensible ranges: fc 1 kHz to 1 MHz and the loop's parts over decades (log-uniform),
// PM 30 to 75 deg, gamma 0.5 to 3, T31 and T43 0.1 to 0.7; fpfd 20 to 100 times fc.
std::vector<Design> RandomDesigns(int count, unsigned seed) {
  std::mt19937 random(seed);
  const auto uniform = [&random](double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(random);
  };
  const auto log_uniform = [&uniform](double lo, double hi) {
    return std::exp(uniform(std::log(lo), std::log(hi)));
  };
  std::vector<Design> designs;
  for (int i = 0; i < count; ++i) {
    Design d;
    d.targets.fc_hz = log_uniform(1e3, 1e6);
    d.targets.pm_deg = uniform(30, 75);
    d.targets.gamma = uniform(0.5, 3);
    d.targets.T31 = uniform(0.1, 0.7);
    d.targets.T43 = uniform(0.1, 0.7);
    d.parts.Kphi = log_uniform(100e-6, 10e-3);
    d.parts.Kvco = log_uniform(1e6, 500e6);
    d.parts.N = log_uniform(10, 100e3);
    d.parts.fpfd = d.targets.fc_hz * uniform(20, 100);
    designs.push_back(d);
  }
  return designs;
}

bool Near(double value, double wanted, double relative) {
  return std::abs(value - wanted) <= relative * std::abs(wanted);
}

class ChargePumpRoundTrip : public testing::TestWithParam<FilterKind> {};

TEST_P(ChargePumpRoundTrip, ComponentsRealiseTheSynthesisAndGiveBackFcAndPm) {
  const FilterKind kind = GetParam();
  for (const Design& d : RandomDesigns(
           300, 20260101u + kind.order * 2 + (kind.form == FilterForm::kActive ? 1 : 0))) {
    const Synthesis s = Synthesize(d.parts, kind, d.targets);
    const Coefficients A = RealisedCoefficients(s.filter);
    const TimeConstants T = RealisedTimeConstants(s.filter);
    EXPECT_TRUE(Near(A.A0, s.A.A0, 1e-9) && Near(A.A1, s.A.A1, 1e-9) && Near(A.A2, s.A.A2, 1e-9) &&
                Near(A.A3, s.A.A3, 1e-9))
        << Describe(kind, d);
    EXPECT_TRUE(Near(T.T1, s.T.T1, 1e-9) && Near(T.T2, s.T.T2, 1e-9) && Near(T.T3, s.T.T3, 1e-9) &&
                Near(T.T4, s.T.T4, 1e-9))
        << Describe(kind, d);
    const Analysis a = AnalyzeLoop(d.parts, s.filter);
    EXPECT_TRUE(Near(a.fc_hz, d.targets.fc_hz, 1e-9)) << Describe(kind, d) << ": fc " << a.fc_hz;
    EXPECT_NEAR(a.pm_deg, d.targets.pm_deg, 1e-7) << Describe(kind, d);
    EXPECT_TRUE(a.stable);
    EXPECT_TRUE(a.warnings.empty()) << Describe(kind, d);
  }
}

TEST_P(ChargePumpRoundTrip, TheKindHasExactlyItsOwnPoles) {
  const FilterKind kind = GetParam();
  const Design d = RandomDesigns(1, 7u)[0];
  const Synthesis s = Synthesize(d.parts, kind, d.targets);
  EXPECT_GT(s.T.T1, s.T.T3);
  EXPECT_EQ(s.T.T3 > 0, kind.order >= 3);
  EXPECT_EQ(s.T.T4 > 0, kind.order == 4);
  EXPECT_NEAR(s.T.T3, kind.order >= 3 ? d.targets.T31 * s.T.T1 : 0, 1e-15 * s.T.T1);
  EXPECT_NEAR(s.T.T4, kind.order == 4 ? d.targets.T43 * s.T.T3 : 0, 1e-15 * s.T.T1);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ChargePumpRoundTrip, EveryFilterKind(), FilterKindTestName);

}  // namespace
}  // namespace lokr::chargepump
