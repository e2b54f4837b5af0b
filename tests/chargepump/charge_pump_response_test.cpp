// The loop's response on the seam against the circuit solved as a cascade of chain
// matrices (circuit_impedance.h), not the library's factors; and the phase margin the complex open
// loop gives at the crossover against the figures scipy found (independent_figures_test.cpp).

#include "chargepump/charge_pump_response.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

#include "chargepump/circuit_impedance.h"
#include "chargepump/input_error.h"

namespace lokr::chargepump {
namespace {

using C = std::complex<double>;

struct Case {
  const char* name;
  LoopParts parts;
  Filter filter;
  double fc_hz, pm_deg;  // scipy's
};

Components Parts(double C1, double C2, double R2, double C3 = 0, double R3 = 0, double C4 = 0,
                 double R4 = 0) {
  Components c;
  c.C1 = C1, c.C2 = C2, c.R2 = R2, c.C3 = C3, c.R3 = R3, c.C4 = C4, c.R4 = R4;
  return c;
}

const Case kCases[] = {
    {"passive 2",
     {1e-3, 60e6, 39200, 200e3},
     {{FilterForm::kPassive, 2}, Parts(145.48e-12, 906.49e-12, 47776)},
     10000.0496719,
     49.1999274831},
    {"passive 3",
     {5e-3, 105e6, 5800, 1e6},
     {{FilterForm::kPassive, 3}, Parts(102.6e-12, 2.028e-9, 4378.9, 7.082e-12, 60.39e3)},
     60599.9929777,
     54.4948685167},
    {"passive 4",
     {5e-3, 105e6, 5800, 1e6},
     {{FilterForm::kPassive, 4},
      Parts(76.72e-12, 2.067e-9, 4307.0, 9.829e-12, 15.96e3, 2.501e-12, 126.8e3)},
     60597.2493613,
     54.5025515313},
    {"active 3",
     {5e-3, 105e6, 5800, 1e6},
     {{FilterForm::kActive, 3}, Parts(132.7e-12, 2.006e-9, 4429.0, 132.7e-12, 2493.0)},
     60597.0579173,
     54.4986246909},
    {"unstable passive 3",
     {100e-6, 20e6, 40, 1e6},
     {{FilterForm::kPassive, 3}, Parts(100e-12, 1.5e-9, 4.7e3, 1e-9, 20e3)},
     17839.5852416,
     -23.1496416954},
};

TEST(ChargePumpResponse, OpenLoopAndImpedanceAreTheCircuitsOverTwelveDecades) {
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.name);
    const ChargePumpResponse response(k.parts, k.filter);
    for (double f = 0.1; f <= 1e11; f *= 1.37) {
      const C z = CircuitImpedance(k.filter, f);
      const C g = CircuitOpenLoop(k.parts, k.filter, f);
      EXPECT_LT(std::abs(response.FilterImpedance(f) - z), 1e-12 * std::abs(z)) << f;
      EXPECT_LT(std::abs(response.OpenLoop(f) - g), 1e-12 * std::abs(g)) << f;
    }
  }
}

TEST(ChargePumpResponse, GainIsOneAndPhaseMarginIsScipysAtTheCrossover) {
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.name);
    const loop::Complex g = ChargePumpResponse(k.parts, k.filter).OpenLoop(k.fc_hz);
    EXPECT_NEAR(std::abs(g), 1, 1e-9);
    // A lag past 180 deg reads as a positive angle modulo a turn.
    const double pm = std::remainder(180 + std::arg(g) * 180 / std::numbers::pi, 360);
    EXPECT_NEAR(pm, k.pm_deg, 1e-7);
  }
}

TEST(ChargePumpResponse, RefusesBadPartsAndComponentsByName) {
  const Case& k = kCases[1];
  LoopParts parts = k.parts;
  parts.N = 0;
  try {
    ChargePumpResponse r(parts, k.filter);
    FAIL() << "N 0 was taken";
  } catch (const InputError& e) {
    EXPECT_EQ(e.value_name(), "N");
  }
  Filter filter = k.filter;
  filter.parts.R3 = -1;
  try {
    ChargePumpResponse r(k.parts, filter);
    FAIL() << "R3 -1 was taken";
  } catch (const InputError& e) {
    EXPECT_EQ(e.value_name(), "R3");
  }
}

}  // namespace
}  // namespace lokr::chargepump
