// The analysis against an independent computation: scipy_reference.py (in this folder,
// run by hand with numpy and scipy) builds each loop's transfer function as polynomials
// from the circuit's node equations, unwraps the phase on a dense grid from far below the
// corners and finds each figure with scipy's root finders. Its printed numbers are the
// expected values here.

#include <gtest/gtest.h>

#include <optional>

#include "chargepump/analysis.h"

namespace lokr::chargepump {
namespace {

struct Figures {
  double fc_hz, pm_deg;
  std::optional<double> phase_crossover_hz, gain_margin_db;
  double peak_hz, peaking_db, bandwidth_3db_hz;
};

void ExpectFigures(const Analysis& a, const Figures& f) {
  EXPECT_NEAR(a.fc_hz / f.fc_hz, 1, 1e-10);
  EXPECT_NEAR(a.pm_deg, f.pm_deg, 1e-8);
  ASSERT_EQ(a.phase_crossover_hz.has_value(), f.phase_crossover_hz.has_value());
  ASSERT_EQ(a.gain_margin_db.has_value(), f.gain_margin_db.has_value());
  if (f.phase_crossover_hz) {
    EXPECT_NEAR(*a.phase_crossover_hz / *f.phase_crossover_hz, 1, 1e-10);
    EXPECT_NEAR(*a.gain_margin_db, *f.gain_margin_db, 1e-8);
  }
  // The peak is flat: its place agrees to about the root of the rounding, its height to
  // the last digits printed.
  EXPECT_NEAR(a.peak_hz / f.peak_hz, 1, 1e-6);
  EXPECT_NEAR(a.peaking_db, f.peaking_db, 1e-9);
  EXPECT_NEAR(a.bandwidth_3db_hz / f.bandwidth_3db_hz, 1, 1e-10);
}

Components Parts(double C1, double C2, double R2, double C3 = 0, double R3 = 0, double C4 = 0,
                 double R4 = 0) {
  Components c;
  c.C1 = C1, c.C2 = C2, c.R2 = R2, c.C3 = C3, c.R3 = R3, c.C4 = C4, c.R4 = R4;
  return c;
}

TEST(ChargePumpIndependentFigures, PublishedSecondOrderDesign) {
  const Analysis a = AnalyzeLoop({1e-3, 60e6, 39200, 200e3},
                                 {{FilterForm::kPassive, 2}, Parts(145.48e-12, 906.49e-12, 47776)});
  ExpectFigures(a, {10000.0496719, 49.1999274831, std::nullopt, std::nullopt, 6437.19534799,
                    2.66244523657, 16717.9873245});
}

TEST(ChargePumpIndependentFigures, PublishedThirdOrderDesign) {
  const Analysis a = AnalyzeLoop(
      {5e-3, 105e6, 5800, 1e6},
      {{FilterForm::kPassive, 3}, Parts(102.6e-12, 2.028e-9, 4378.9, 7.082e-12, 60.39e3)});
  ExpectFigures(a, {60599.9929777, 54.4948685167, 353776.382314, 21.2803965916, 32511.9895534,
                    2.04617406317, 104327.30328});
}

TEST(ChargePumpIndependentFigures, UnstableThirdOrderDesign) {
  const Analysis a =
      AnalyzeLoop({100e-6, 20e6, 40, 1e6},
                  {{FilterForm::kPassive, 3}, Parts(100e-12, 1.5e-9, 4.7e3, 1e-9, 20e3)});
  ExpectFigures(a, {17839.5852416, -23.1496416954, std::nullopt, std::nullopt, 17208.5720769,
                    8.10892571853, 25458.352104});
}

TEST(ChargePumpIndependentFigures, FourthOrderDesign) {
  // The fourth-order rule's parts for the published third-order targets and T43 0.4.
  const Analysis a =
      AnalyzeLoop({5e-3, 105e6, 5800, 1e6},
                  {{FilterForm::kPassive, 4},
                   Parts(76.72e-12, 2.067e-9, 4307.0, 9.829e-12, 15.96e3, 2.501e-12, 126.8e3)});
  ExpectFigures(a, {60597.2493613, 54.5025515313, 319675.438932, 18.9033363498, 32326.8575364,
                    2.04472398953, 105885.977197});
}

TEST(ChargePumpIndependentFigures, ActiveThirdOrderDesign) {
  const Analysis a = AnalyzeLoop(
      {5e-3, 105e6, 5800, 1e6},
      {{FilterForm::kActive, 3}, Parts(132.7e-12, 2.006e-9, 4429.0, 132.7e-12, 2493.0)});
  ExpectFigures(a, {60597.0579173, 54.4986246909, 353703.211704, 21.2785789835, 32504.7304725,
                    2.04545136407, 104323.823015});
}

}  // namespace
}  // namespace lokr::chargepump
