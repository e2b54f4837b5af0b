#include "noise/noise_integral.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/engine_fixtures.h"
#include "noise/log_grid.h"
#include "noise/noise_fixtures.h"
#include "noise/phase_noise.h"

namespace lokr::noise {
namespace {

// L = c * f^p integrated over [a, b], written out.
double PowerLawClosedForm(double c, double p, double a, double b) {
  if (p == -1) return c * std::log(b / a);
  return c * (std::pow(b, p + 1) - std::pow(a, p + 1)) / (p + 1);
}

TEST(NoiseIntegral, PurePowerLawsAreExactOnAnyGrid) {
  // Slopes of real sources (flicker -30, white phase -20, thermal 0 dB/decade) and the
  // one where the closed form turns logarithmic, with neighbours on either side of it.
  for (double p : {-3.0, -2.0, -1.0 - 1e-3, -1.0, -1.0 + 1e-3, -0.5, 0.0, 1.0}) {
    for (int per_decade : {1, 100}) {
      const double c = 1e-6, a = 10, b = 40e3;
      const std::vector<double> f = LogGrid(a, b, per_decade);
      std::vector<double> l;
      for (double x : f) l.push_back(c * std::pow(x, p));
      EXPECT_NEAR(IntegrateCurve(f, l) / PowerLawClosedForm(c, p, a, b), 1, 1e-12)
          << "p = " << p << ", " << per_decade << " a decade";
    }
  }
}

TEST(NoiseIntegral, SegmentWithAZeroEndIsALine) {
  EXPECT_DOUBLE_EQ(PowerLawSegmentIntegral(1, 0, 3, 2), 2);
  EXPECT_DOUBLE_EQ(PowerLawSegmentIntegral(1, 0, 3, 0), 0);
}

// The analysis' figures against a fine trapezoid sum of the same total over the band; the
// power-law segments, 100 a decade, follow the curve's bend near the bandwidth to 1e-4.
TEST(NoiseIntegral, IntegratedPhaseErrorAndJitterOfTheWorkedExample) {
  const DesignState ds = testing::WorkedExampleDesign();
  PhaseNoiseInputs in;
  in.sources = testing::TestValueSources();
  in.band = OffsetRange{1e3, 40e3};
  const PhaseNoiseResult r = testing::AnalyzeActiveNoise(ds, in);

  const ActiveCircuit loop(ds);
  const int steps = 200000;
  double sum = 0, f0 = 1e3;
  double l0 = SharesAt(loop, f0, in.sources).back();
  for (int i = 1; i <= steps; ++i) {
    const double f1 = 1e3 * std::pow(40.0, double(i) / steps);
    const double l1 = SharesAt(loop, f1, in.sources).back();
    sum += 0.5 * (l0 + l1) * (f1 - f0);
    f0 = f1;
    l0 = l1;
  }
  const double rad = std::sqrt(2 * sum);
  EXPECT_NEAR(r.integrated.phase_error_rad_rms / rad, 1, 1e-4);
  EXPECT_NEAR(r.integrated.phase_error_deg_rms / (rad * 180 / kPi), 1, 1e-4);
  EXPECT_NEAR(r.integrated.jitter_s_rms / (rad / (2 * kPi * 100 * 100e3)), 1, 1e-4);
  EXPECT_EQ(r.integrated.min_hz, 1e3);
  EXPECT_EQ(r.integrated.max_hz, 40e3);
  EXPECT_FALSE(r.band_cut_at_half_fr);

  // A band moved further out holds less of the in-band noise.
  in.band = OffsetRange{10e3, 40e3};
  EXPECT_LT(testing::AnalyzeActiveNoise(ds, in).integrated.jitter_s_rms, r.integrated.jitter_s_rms);
}

}  // namespace
}  // namespace lokr::noise
