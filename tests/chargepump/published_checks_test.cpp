// The two published synthesis checks, to the four digits they are given in.

#include <gtest/gtest.h>

#include <cmath>

#include "chargepump/synthesis.h"

namespace lokr::chargepump {
namespace {

// Within one unit of the published value's fourth significant digit (the published values
// are cut, not rounded: 4378.9 for 4378.998).
void ExpectFourDigits(double value, double published, const char* name) {
  const double unit = std::pow(10.0, std::floor(std::log10(published)) - 3);
  EXPECT_LT(std::abs(value - published), unit) << name << " = " << value;
}

TEST(ChargePumpPublishedChecks, PassiveSecondOrder) {
  const LoopParts parts{1e-3, 60e6, 39200, 200e3};
  const Synthesis s =
      Synthesize(parts, {FilterForm::kPassive, 2}, {.fc_hz = 10e3, .pm_deg = 49.2, .gamma = 1.024});
  ExpectFourDigits(s.filter.parts.C1, 145.48e-12, "C1");
  ExpectFourDigits(s.filter.parts.C2, 906.49e-12, "C2");
  ExpectFourDigits(s.filter.parts.R2, 47.776e3, "R2");
  EXPECT_TRUE(s.warnings.empty());
}

TEST(ChargePumpPublishedChecks, PassiveThirdOrder) {
  const LoopParts parts{5e-3, 105e6, 5800, 1e6};
  const Synthesis s = Synthesize(parts, {FilterForm::kPassive, 3},
                                 {.fc_hz = 60.6e3, .pm_deg = 54.5, .gamma = 1.136, .T31 = 0.6});
  ExpectFourDigits(s.filter.parts.C1, 102.6e-12, "C1");
  ExpectFourDigits(s.filter.parts.C2, 2.028e-9, "C2");
  ExpectFourDigits(s.filter.parts.R2, 4378.9, "R2");
  ExpectFourDigits(s.filter.parts.C3, 7.082e-12, "C3");
  ExpectFourDigits(s.filter.parts.R3, 60.39e3, "R3");
}

}  // namespace
}  // namespace lokr::chargepump
