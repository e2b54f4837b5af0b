#include "noise/settings_inputs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lokr::noise {
namespace {

TEST(SettingsInputs, SourcesInTheAnalysisUnitsWithTheNamedTablesRead) {
  NoiseSettings s;
  s.vco_dbc_hz = -100;
  s.vco_offset_hz = 10e3;
  s.reference_table = "REF.TXT";
  s.en_nv_rt_hz = 10;
  s.in_pa_rt_hz = 1;
  std::vector<std::string> read;
  const NoiseSources src = SourcesOf(s, [&](const std::string& name, double lone_slope) {
    read.push_back(name);
    EXPECT_EQ(lone_slope, kReferenceLoneSlopeDbPerDecade);
    return NoiseTable::Flat(-140);
  });
  EXPECT_EQ(read, std::vector<std::string>{"REF.TXT"});
  ASSERT_TRUE(src.vco && src.reference);
  EXPECT_EQ(src.vco->DbcHzAt(100e3), -120);  // -20 dB a decade through the point
  EXPECT_EQ(src.reference->DbcHzAt(1e3), -140);
  EXPECT_FALSE(src.detector_floor_dbc_hz);
  EXPECT_EQ(src.filter.en_v_rt_hz, 10e-9);
  EXPECT_EQ(src.filter.in_a_rt_hz, 1e-12);
  EXPECT_EQ(src.filter.temperature_k, kDefaultTemperatureK);

  // A table named stands for the level; nothing given leaves the source out.
  NoiseSettings table_only;
  table_only.vco_table = "VCO.TXT";
  const NoiseSources t = SourcesOf(table_only, [](const std::string&, double lone_slope) {
    EXPECT_EQ(lone_slope, kVcoLoneSlopeDbPerDecade);
    return NoiseTable::Point(1e3, -80, lone_slope);
  });
  ASSERT_TRUE(t.vco);
  EXPECT_EQ(t.vco->DbcHzAt(10e3), -100);
  EXPECT_FALSE(t.reference);
  EXPECT_EQ(t.filter.en_v_rt_hz, 0);
}

TEST(SettingsInputs, TheBandIsHeldWithinTheRange) {
  const OffsetRange range{10, 50e3};
  NoiseSettings s;
  auto band = [&](double from, double to) {
    s.band_from_hz = from;
    s.band_to_hz = to;
    const OffsetRange b = BandWithin(s, range);
    return std::vector<double>{b.min_hz, b.max_hz};
  };
  EXPECT_EQ(band(1e3, 10e3), (std::vector<double>{1e3, 10e3}));
  EXPECT_EQ(band(1, 100e3), (std::vector<double>{10, 50e3}));
  EXPECT_EQ(band(60e3, 70e3), (std::vector<double>{10, 50e3}));  // nothing of it left
  s.band_to_hz.reset();
  EXPECT_EQ(BandWithin(s, range).min_hz, 10);
}

TEST(SettingsInputs, InputsCoverThePlotsOffsetsAndTheBand) {
  NoiseSettings s;
  s.band_from_hz = 100;
  s.band_to_hz = 1e3;
  const PhaseNoiseInputs in = InputsOf(s, nullptr, 1e3);
  ASSERT_TRUE(in.grid && in.band);
  EXPECT_DOUBLE_EQ(in.grid->min_hz, 0.1);
  EXPECT_EQ(in.grid->max_hz, 500);
  EXPECT_EQ(in.band->min_hz, 100);
  EXPECT_EQ(in.band->max_hz, 500);
  EXPECT_EQ(in.points_per_decade, kCurvePointsPerDecade);
}

}  // namespace
}  // namespace lokr::noise
