#include "noise/spectrum_jitter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace lokr::noise {
namespace {

NoiseTable Table(const char* text) { return NoiseTable::Parse(text, "spectrum.txt", 0); }

TEST(SpectrumJitter, FourPointsAtTwoGigahertzGive4869Femtoseconds) {
  const IntegratedNoise in =
      IntegrateSpectrum(Table("10e3 -65\n100e3 -92\n1e6 -115\n10e6 -135\n"), 2e9);
  EXPECT_NEAR(in.jitter_s_rms * 1e12, 4.869, 5e-4);
  EXPECT_EQ(in.min_hz, 10e3);
  EXPECT_EQ(in.max_hz, 10e6);
  EXPECT_NEAR(in.phase_error_deg_rms, in.phase_error_rad_rms * 180 / std::numbers::pi, 1e-15);
}

// Two rows are one power law L = l0 (f/f0)^p, on within the band and beyond it: its
// integral in closed form, over bands inside, across and outside the rows.
TEST(SpectrumJitter, APowerLawsClosedFormOverAnyBand) {
  struct Case {
    double slope_db_per_decade, from_hz, to_hz;
  } cases[] = {{-20, 2e3, 5e5}, {-30, 100, 10e6}, {-10, 1e3, 1e6}, {0, 5e6, 8e6}, {10, 3e3, 4e3}};
  for (const Case& c : cases) {
    const double l0 = 1e-9, f0 = 1e3, p = c.slope_db_per_decade / 10;
    char text[80];
    std::snprintf(text, sizeof text, "1e3 %.17g\n1e6 %.17g\n", -90.0,
                  -90 + 3 * c.slope_db_per_decade);
    const double integral =
        p == -1
            ? l0 * f0 * std::log(c.to_hz / c.from_hz)
            : l0 * f0 * (std::pow(c.to_hz / f0, p + 1) - std::pow(c.from_hz / f0, p + 1)) / (p + 1);
    const IntegratedNoise in = IntegrateSpectrum(Table(text), 1e9, {{c.from_hz, c.to_hz}});
    EXPECT_NEAR(in.phase_error_rad_rms / std::sqrt(2 * integral), 1, 1e-12)
        << c.slope_db_per_decade << " dB/decade";
    EXPECT_NEAR(in.jitter_s_rms * 2 * std::numbers::pi * 1e9 / in.phase_error_rad_rms, 1, 1e-15);
  }
}

TEST(SpectrumJitter, RefusesABadCarrierOrBand) {
  const NoiseTable table = Table("1e3 -90\n1e6 -150\n");
  EXPECT_THROW(IntegrateSpectrum(table, 0), NoiseInputError);
  EXPECT_THROW(IntegrateSpectrum(table, NAN), NoiseInputError);
  EXPECT_THROW(IntegrateSpectrum(table, 1e9, {{1e5, 1e4}}), NoiseInputError);
  EXPECT_THROW(IntegrateSpectrum(table, 1e9, {{0, 1e4}}), NoiseInputError);
  EXPECT_THROW(IntegrateSpectrum(Table("1e3 -90\n"), 1e9), NoiseInputError);
}

}  // namespace
}  // namespace lokr::noise
