// The filters' impedance in factors (the realised A0..A3 and their poles) against the
// circuits' node equations, for random components of every kind.

#include "chargepump/impedance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <string>

#include "chargepump/every_filter_kind.h"
#include "chargepump/filter_coefficients.h"

namespace lokr::chargepump {
namespace {

Components RandomComponents(std::mt19937& random) {
  const auto log_uniform = [&random](double lo, double hi) {
    return std::exp(std::uniform_real_distribution<double>(std::log(lo), std::log(hi))(random));
  };
  Components c;
  c.C1 = log_uniform(10e-12, 10e-9);
  c.C2 = log_uniform(100e-12, 100e-9);
  c.C3 = log_uniform(1e-12, 10e-9);
  c.C4 = log_uniform(1e-12, 10e-9);
  c.R2 = log_uniform(100, 100e3);
  c.R3 = log_uniform(100, 100e3);
  c.R4 = log_uniform(100, 1e6);
  return c;
}

Components OnlyPartsOf(FilterKind kind, Components c) {
  if (kind.order < 4) c.C4 = c.R4 = 0;
  if (kind.order < 3) c.C3 = c.R3 = 0;
  return c;
}

class ChargePumpImpedance : public testing::TestWithParam<FilterKind> {};

TEST_P(ChargePumpImpedance, FactorsAgreeWithTheCircuit) {
  const FilterKind kind = GetParam();
  std::mt19937 random(4242u + kind.order);
  for (int i = 0; i < 200; ++i) {
    const Filter filter{kind, OnlyPartsOf(kind, RandomComponents(random))};
    const FactoredImpedance z = FactorImpedance(filter);
    for (double f : {1.0, 1e3, 31.6e3, 1e6, 100e6}) {
      const std::complex<double> ladder = LadderImpedance(filter, f);
      EXPECT_NEAR(ImpedanceMagnitude(z, f) / std::abs(ladder), 1, 1e-10) << f;
      // The followed phase is the circuit's, counted on from -90 deg at DC.
      const double turns =
          (ImpedancePhaseDeg(z, f) - std::arg(ladder) * 180 / std::numbers::pi) / 360;
      EXPECT_NEAR(turns, std::round(turns), 1e-9) << f;
      EXPECT_LT(ImpedancePhaseDeg(z, f), 0);
      EXPECT_GT(ImpedancePhaseDeg(z, f), -90 - 90.0 * (kind.order - 1) - 1e-9);
    }
  }
}

TEST_P(ChargePumpImpedance, PolesExpandBackToTheCoefficients) {
  const FilterKind kind = GetParam();
  std::mt19937 random(77u + kind.order);
  for (int i = 0; i < 200; ++i) {
    const Filter filter{kind, OnlyPartsOf(kind, RandomComponents(random))};
    const Coefficients A = RealisedCoefficients(filter);
    const TimeConstants T = RealisedTimeConstants(filter);
    if (kind.form == FilterForm::kPassive) {  // the active forms' are their own sections'
      EXPECT_GE(T.T1, T.T3);
      EXPECT_GE(T.T3, T.T4);
    }
    const Coefficients back = CoefficientsOfPoles(A.A0, T);
    EXPECT_NEAR(back.A1 / A.A1, 1, 1e-12);
    if (kind.order >= 3) {
      EXPECT_NEAR(back.A2 / A.A2, 1, 1e-10);
    }
    if (kind.order == 4) {
      EXPECT_NEAR(back.A3 / A.A3, 1, 1e-10);
    }
    EXPECT_DOUBLE_EQ(T.T2, filter.parts.R2 * filter.parts.C2);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ChargePumpImpedance, EveryFilterKind(), FilterKindTestName);

}  // namespace
}  // namespace lokr::chargepump
