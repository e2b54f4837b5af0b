#include "noise/phase_noise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine_fixtures.h"
#include "noise/log_grid.h"
#include "noise/noise_fixtures.h"

namespace lokr::noise {
namespace {

TEST(LogGrid, StepsPerDecadeRoundedUpWithBothEndsExact) {
  struct Case {
    double min_hz, max_hz;
    int per_decade;
    size_t steps;
  } cases[] = {
      {10, 1e4, 50, 150},    // whole decades gain no step to rounding
      {10, 50e3, 50, 185},   // 50 * 3.699 = 184.9
      {10, 50e3, 100, 370},  // the integral's grid
      {1, 1.5, 50, 9},       // 8.8
      {1, 1.0001, 50, 1},    // a sliver is still one step
  };
  for (const Case& c : cases) {
    const std::vector<double> f = LogGrid(c.min_hz, c.max_hz, c.per_decade);
    ASSERT_EQ(f.size(), c.steps + 1) << c.max_hz;
    EXPECT_EQ(f.front(), c.min_hz);
    EXPECT_EQ(f.back(), c.max_hz);
    const double ratio = std::pow(c.max_hz / c.min_hz, 1.0 / c.steps);
    for (size_t i = 1; i < f.size(); ++i) EXPECT_NEAR(f[i] / f[i - 1], ratio, 1e-12);
  }
}

TEST(PhaseNoise, DefaultGridIsTenHertzToHalfTheReference) {
  PhaseNoiseInputs in;
  in.sources = testing::TestValueSources();
  const PhaseNoiseResult r = testing::AnalyzeActiveNoise(testing::WorkedExampleDesign(), in);
  ASSERT_EQ(r.points.size(), 186u);
  EXPECT_EQ(r.points.front().offset_hz, 10);
  EXPECT_EQ(r.points.back().offset_hz, 50e3);
  EXPECT_EQ(r.integrated.min_hz, 10);
  EXPECT_EQ(r.integrated.max_hz, 50e3);
  EXPECT_FALSE(r.grid_cut_at_half_fr);
  EXPECT_FALSE(r.band_cut_at_half_fr);
  // The total is the sum of the sources, the filter the sum of its four terms.
  for (const NoisePoint& p : r.points) {
    auto lin = [&](std::string_view column) {
      return std::pow(10.0, p.dbc_hz[r.Column(column)] / 10);
    };
    EXPECT_NEAR(lin("filter"),
                lin("filter_r1") + lin("filter_r2") + lin("filter_en") + lin("filter_in"),
                1e-9 * lin("filter"));
    EXPECT_NEAR(lin("total"), lin("reference") + lin("pd_floor") + lin("vco") + lin("filter"),
                1e-9 * lin("total"));
  }
}

// The plot's offsets are the default ones down to a reference of 20 kHz; below it the
// plot starts three decades below the decade of FR/2, the default stays at 10 Hz.
TEST(PhaseNoise, ThePlotsOffsetsGoLowerForALowReference) {
  const struct {
    double fr_hz, default_min_hz, plot_min_hz;
  } cases[] = {
      {100e3, 10, 10}, {20e3, 10, 10}, {19e3, 10, 1}, {1e3, 10, 0.1}, {10, 10, 0.001},
  };
  for (const auto& c : cases) {
    const OffsetRange d = DefaultOffsetRange(c.fr_hz);
    const OffsetRange p = PlotOffsetRange(c.fr_hz);
    EXPECT_EQ(d.min_hz, c.default_min_hz) << c.fr_hz;
    EXPECT_EQ(d.max_hz, c.fr_hz / 2) << c.fr_hz;
    EXPECT_DOUBLE_EQ(p.min_hz, c.plot_min_hz) << c.fr_hz;
    EXPECT_EQ(p.max_hz, c.fr_hz / 2) << c.fr_hz;
  }
  // A reference the model cannot use keeps the default start; the analysis refuses it.
  EXPECT_EQ(PlotOffsetRange(0).min_hz, kDefaultMinOffsetHz);
}

TEST(PhaseNoise, RangesPastHalfTheReferenceAreCutAndSaySo) {
  PhaseNoiseInputs in;
  in.sources = testing::TestValueSources();
  in.grid = OffsetRange{100, 1e6};
  PhaseNoiseResult r = testing::AnalyzeActiveNoise(testing::WorkedExampleDesign(), in);
  EXPECT_EQ(r.points.back().offset_hz, 50e3);
  EXPECT_TRUE(r.grid_cut_at_half_fr);
  EXPECT_TRUE(r.band_cut_at_half_fr);  // the band follows the grid asked for
  EXPECT_EQ(r.integrated.max_hz, 50e3);

  in.band = OffsetRange{1e3, 40e3};
  r = testing::AnalyzeActiveNoise(testing::WorkedExampleDesign(), in);
  EXPECT_TRUE(r.grid_cut_at_half_fr);
  EXPECT_FALSE(r.band_cut_at_half_fr);
  EXPECT_EQ(r.integrated.max_hz, 40e3);
}

TEST(PhaseNoise, RefusesInputsItCannotMeaningfullyAnalyze) {
  struct Case {
    const char* what;
    void (*change)(PhaseNoiseInputs&);
    const char* message;
  } cases[] = {
      {"empty grid",
       [](PhaseNoiseInputs& i) {
         i.grid = OffsetRange{1e3, 1e3};
       },
       "offsets: needs 0 < from < to"},
      {"zero start",
       [](PhaseNoiseInputs& i) {
         i.grid = OffsetRange{0, 1e3};
       },
       "offsets: needs 0 < from < to"},
      {"band above FR/2",
       [](PhaseNoiseInputs& i) {
         i.band = OffsetRange{50e3, 60e3};
       },
       "band: starts at or above FR/2 = 50000 Hz, where the continuous-time model does not hold"},
      {"no points", [](PhaseNoiseInputs& i) { i.points_per_decade = 0; },
       "the grid needs 1 to 1000 points a decade"},
      {"too many points",
       [](PhaseNoiseInputs& i) {
         i.grid = OffsetRange{1e-100, 1e3};
         i.points_per_decade = 1000;
       },
       "offsets: more than 100000 points"},
      {"band beyond every grid",
       [](PhaseNoiseInputs& i) {
         i.band = OffsetRange{5e-324, 1e3};
       },
       "band: more than 100000 points"},
      {"negative en", [](PhaseNoiseInputs& i) { i.sources.filter.en_v_rt_hz = -1e-9; },
       "en, in and the temperature must be finite and not negative"},
      {"no temperature", [](PhaseNoiseInputs& i) { i.sources.filter.temperature_k = NAN; },
       "en, in and the temperature must be finite and not negative"},
  };
  for (const Case& c : cases) {
    PhaseNoiseInputs in;
    in.sources = testing::TestValueSources();
    c.change(in);
    try {
      testing::AnalyzeActiveNoise(testing::WorkedExampleDesign(), in);
      ADD_FAILURE() << "accepted: " << c.what;
    } catch (const NoiseInputError& e) {
      EXPECT_STREQ(e.what(), c.message) << c.what;
    }
  }
}

// Sources left out contribute nothing and show at the floor, never as -inf.
TEST(PhaseNoise, NoSourcesGiveTheFloorAndNoJitter) {
  PhaseNoiseInputs in;
  in.sources.filter = {0, 0, 0};
  const PhaseNoiseResult r = testing::AnalyzeActiveNoise(testing::WorkedExampleDesign(), in);
  for (const NoisePoint& p : r.points)
    for (const double dbc_hz : p.dbc_hz) EXPECT_EQ(dbc_hz, kNoiseFloorDbcHz);
  EXPECT_EQ(r.integrated.phase_error_rad_rms, 0);
  EXPECT_EQ(r.integrated.jitter_s_rms, 0);
}

}  // namespace
}  // namespace lokr::noise
