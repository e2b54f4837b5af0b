// The rules that fix the parts A0..A3 and T2 leave free: order 3's closed form is the
// largest C3 of its family, order 4 takes the largest C4 of its family, the active forms
// take order 2's feedback network and C3 = C1. Each realises the coefficients.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "chargepump/filter_coefficients.h"
#include "chargepump/passive_order4.h"
#include "chargepump/synthesis.h"

namespace lokr::chargepump {
namespace {

// The published third-order design's parts and targets, the order-4 targets adding T43.
const LoopParts kParts{5e-3, 105e6, 5800, 1e6};
const SynthesisTargets kTargets{
    .fc_hz = 60.6e3, .pm_deg = 54.5, .gamma = 1.136, .T31 = 0.6, .T43 = 0.4};

void ExpectRealises(const Synthesis& s) {
  const Coefficients A = RealisedCoefficients(s.filter);
  EXPECT_NEAR(A.A0 / s.A.A0, 1, 1e-9);
  EXPECT_NEAR(A.A1 / s.A.A1, 1, 1e-9);
  if (s.A.A2 != 0) {
    EXPECT_NEAR(A.A2 / s.A.A2, 1, 1e-9);
  }
  if (s.A.A3 != 0) {
    EXPECT_NEAR(A.A3 / s.A.A3, 1, 1e-9);
  }
  EXPECT_NEAR(s.filter.parts.R2 * s.filter.parts.C2 / s.T.T2, 1, 1e-9);
}

TEST(ChargePumpFreeChoices, ThirdOrderClosedFormIsTheLargestC3OfItsFamily) {
  const Synthesis s = Synthesize(kParts, {FilterForm::kPassive, 3}, kTargets);
  ExpectRealises(s);
  const Coefficients& A = s.A;
  const double T2 = s.T.T2;
  // Every C1 gives a realisation with this C3 (and C2, R2, R3 to match).
  const auto c3_of = [&](double C1) {
    return (-T2 * T2 * C1 * C1 + T2 * A.A1 * C1 - A.A2 * A.A0) / (T2 * T2 * C1 - A.A2);
  };
  const Components& c = s.filter.parts;
  EXPECT_NEAR(c3_of(c.C1) / c.C3, 1, 1e-12);
  for (double step : {-1e-2, -1e-3, 1e-3, 1e-2}) EXPECT_LT(c3_of(c.C1 * (1 + step)), c.C3);
  // There the two sections' own time constants are equal.
  EXPECT_NEAR(c.R3 * c.C3 / (c.R2 * c.C1 * c.C2 / (c.C1 + c.C2)), 1, 1e-9);
}

TEST(ChargePumpFreeChoices, FourthOrderTakesTheLargestC4OfItsFamily) {
  const Synthesis s = Synthesize(kParts, {FilterForm::kPassive, 4}, kTargets);
  ExpectRealises(s);
  const Components& c = s.filter.parts;
  // The family at the chosen C1 and C2 is the synthesis's parts.
  const std::optional<Components> same = PassiveOrder4WithC1C2(s.A, s.T.T2, c.C1, c.C2);
  ASSERT_TRUE(same);
  EXPECT_NEAR(same->C4 / c.C4, 1, 1e-12);
  EXPECT_NEAR(same->R4 / c.R4, 1, 1e-12);
  // Any other C1 and C2 near it realise the coefficients with a smaller C4 (C3 + C4 is a
  // small part of A0, so C2 moves by less).
  for (int k = 0; k < 8; ++k) {
    const double angle = k * std::atan(1.0);
    const double C1 = c.C1 * (1 + 1e-3 * std::cos(angle));
    const double C2 = c.C2 * (1 + 1e-5 * std::sin(angle));
    const std::optional<Components> other = PassiveOrder4WithC1C2(s.A, s.T.T2, C1, C2);
    ASSERT_TRUE(other) << "direction " << k;
    EXPECT_LT(other->C4, c.C4) << "direction " << k;
    const Coefficients A = RealisedCoefficients({{FilterForm::kPassive, 4}, *other});
    EXPECT_NEAR(A.A2 / s.A.A2, 1, 1e-9);
    EXPECT_NEAR(A.A3 / s.A.A3, 1, 1e-9);
  }
}

TEST(ChargePumpFreeChoices, FourthOrderHasNoRealisationWithC4EqualC3OrR4EqualR3) {
  // Why a fixed ratio is no rule: across the whole family (C1 and C3 + C4 on a grid of
  // 1/200 decade), C3/C4 stays above 1.6 and R3/R4 below 0.61 at T43 0.4.
  const Synthesis s = Synthesize(kParts, {FilterForm::kPassive, 4}, kTargets);
  const double A0 = s.A.A0;
  int positive = 0;
  for (int i = 0; i < 300; ++i) {
    const double C1 = A0 * std::pow(10.0, -2.5 + i / 200.0);
    for (int j = 0; j < 600; ++j) {
      const double C34 = A0 * std::pow(10.0, -4.5 + j / 200.0);
      const std::optional<Components> c = PassiveOrder4WithC1C2(s.A, s.T.T2, C1, A0 - C1 - C34);
      if (!c) continue;
      ++positive;
      EXPECT_GT(c->C3 / c->C4, 1.6);
      EXPECT_LT(c->R3 / c->R4, 0.61);
      EXPECT_LE(c->C4, s.filter.parts.C4);
    }
  }
  EXPECT_GT(positive, 100);
}

TEST(ChargePumpFreeChoices, FourthOrderPartsMatchAnIndependentSearch) {
  // scipy_reference.py: a dense grid and Nelder-Mead over (C1, C2), in Python. The
  // maximum is flat, so its place agrees to 1e-6 and C4 itself to 1e-9.
  const Components c = Synthesize(kParts, {FilterForm::kPassive, 4}, kTargets).filter.parts;
  EXPECT_NEAR(c.C1 / 7.672119456e-11, 1, 1e-6);
  EXPECT_NEAR(c.C2 / 2.066784009e-09, 1, 1e-6);
  EXPECT_NEAR(c.R2 / 4307.24213, 1, 1e-6);
  EXPECT_NEAR(c.C3 / 9.828961517e-12, 1, 1e-6);
  EXPECT_NEAR(c.R3 / 15960.47465, 1, 1e-6);
  EXPECT_NEAR(c.C4 / 2.50105517e-12, 1, 1e-9);
  EXPECT_NEAR(c.R4 / 126816.29, 1, 1e-6);
}

TEST(ChargePumpFreeChoices, FourthOrderAtSmallT43ApproachesThirdOrder) {
  // As T4 vanishes the largest C4 takes order 3's C3 and R4 order 3's R3; the new section
  // R3-C3 shrinks away before it.
  SynthesisTargets targets = kTargets;
  targets.T43 = 1e-3;
  const Components c4 = Synthesize(kParts, {FilterForm::kPassive, 4}, targets).filter.parts;
  const Components c3 = Synthesize(kParts, {FilterForm::kPassive, 3}, targets).filter.parts;
  EXPECT_NEAR(c4.C1 / c3.C1, 1, 0.02);
  EXPECT_NEAR(c4.C4 / c3.C3, 1, 0.02);
  EXPECT_NEAR(c4.R4 / c3.R3, 1, 0.02);
  EXPECT_LT(c4.C3, 0.2 * c4.C4);
}

TEST(ChargePumpFreeChoices, ActiveFormsTakeOrderTwosNetworkAndC3EqualToC1) {
  const Synthesis a2 = Synthesize(kParts, {FilterForm::kActive, 2}, kTargets);
  const Synthesis p2 = Synthesize(kParts, {FilterForm::kPassive, 2}, kTargets);
  ExpectRealises(a2);
  EXPECT_EQ(a2.filter.parts.C1, p2.filter.parts.C1);
  EXPECT_EQ(a2.filter.parts.C2, p2.filter.parts.C2);
  EXPECT_EQ(a2.filter.parts.R2, p2.filter.parts.R2);

  const Synthesis a3 = Synthesize(kParts, {FilterForm::kActive, 3}, kTargets);
  ExpectRealises(a3);
  const Components& c = a3.filter.parts;
  EXPECT_EQ(c.C3, c.C1);
  EXPECT_NEAR(c.R3 * c.C3 / a3.T.T3, 1, 1e-12);
  EXPECT_NEAR(c.R2 * c.C1 * c.C2 / (c.C1 + c.C2) / a3.T.T1, 1, 1e-12);
  EXPECT_LT(c.R3, c.R2);
}

}  // namespace
}  // namespace lokr::chargepump
