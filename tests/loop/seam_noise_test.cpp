// The phase-noise analysis on a loop family of the tests' own: its shares through the
// closed-loop transfers of a second-order loop, the columns its sources make, and the
// integrated phase error of a flat reference against the loop's noise bandwidth.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "loop/second_order_loop.h"
#include "noise/phase_noise.h"

namespace lokr::testing {
namespace {

constexpr double kReferenceDbcHz = -140, kVcoDbcHz = -90;

noise::NoiseSources FlatSources() {
  noise::NoiseSources s;
  s.reference = noise::NoiseTable::Flat(kReferenceDbcHz);
  s.vco = noise::NoiseTable::Flat(kVcoDbcHz);
  s.filter = {5e-9, 0, 290};
  return s;
}

// |H|^2 and |E|^2 of G = wn^2 (1 + s 2 zeta / wn) / s^2 at f, written out.
double H2(double f, double fn, double zeta) {
  const double x = f / fn;
  return (1 + 4 * zeta * zeta * x * x) / ((1 - x * x) * (1 - x * x) + 4 * zeta * zeta * x * x);
}
double E2(double f, double fn, double zeta) {
  const double x = f / fn;
  return x * x * x * x / ((1 - x * x) * (1 - x * x) + 4 * zeta * zeta * x * x);
}

TEST(SeamNoise, ColumnsOfTheSourcesAndTheirSharesThroughTheLoop) {
  const SecondOrderLoop loop(ExampleSecondOrder(), 100, 1e6);
  noise::PhaseNoiseInputs in;
  in.sources = FlatSources();
  in.points_per_decade = 10;
  in.grid = noise::OffsetRange{10, 1e7};
  const noise::PhaseNoiseResult r = noise::AnalyzePhaseNoise(loop, in);
  EXPECT_EQ(r.columns, (std::vector<std::string>{"reference", "vco", "resistor", "amplifier",
                                                 "circuit", "total"}));
  EXPECT_EQ(r.filter_outputs, (std::vector<std::string>{"r", "en"}));
  EXPECT_EQ(r.points.back().offset_hz, 500e3);  // cut at FR/2
  EXPECT_TRUE(r.grid_cut_at_half_fr);
  for (const noise::NoisePoint& p : r.points) {
    const double f = p.offset_hz;
    const double n2 = 100.0 * 100.0;
    EXPECT_NEAR(r.ShareDbcHz(p, "reference"),
                kReferenceDbcHz + 10 * std::log10(n2 * H2(f, 1e3, 0.7)), 1e-9)
        << f;
    EXPECT_NEAR(r.ShareDbcHz(p, "vco"), kVcoDbcHz + 10 * std::log10(E2(f, 1e3, 0.7)), 1e-9) << f;
    EXPECT_EQ(p.filter_output_v2_hz[r.FilterOutput("en")], 5e-9 * 5e-9);
    EXPECT_NEAR(p.filter_output_v2_hz[r.FilterOutput("r")] / (4 * 1.380649e-23 * 290 * 10e3), 1,
                1e-15);
  }
  // The group and the total are sums in the sources' order, to the bit.
  for (const double f : {10.0, 1e3, 1e5}) {
    const std::vector<double> l = noise::SharesAt(loop, f, in.sources);
    ASSERT_EQ(l.size(), 6u);
    EXPECT_EQ(l[4], l[2] + l[3]);
    EXPECT_EQ(l[5], l[0] + l[1] + l[4]);
    EXPECT_GT(l[2], 0);
  }
}

// A flat reference of L0 through N^2 |H|^2 integrates to 2 L0 N^2 B, B the loop's noise
// bandwidth wn (zeta + 1/(4 zeta)) / 2 in Hz. The band from 1e-6 fn to 1e5 fn leaves out
// less than 1e-5 of it; the power-law segments, 100 a decade, follow the peak to 1e-4.
TEST(SeamNoise, IntegratedPhaseErrorOfAFlatReferenceIsTheNoiseBandwidths) {
  const double n = 64, fr_hz = 1e9, fn = 1e3, zeta = 0.7;
  const SecondOrderLoop loop(ExampleSecondOrder(), n, fr_hz);
  noise::PhaseNoiseInputs in;
  in.sources.reference = noise::NoiseTable::Flat(kReferenceDbcHz);
  in.sources.filter = {0, 0, 0};
  in.grid = noise::OffsetRange{1e-3, 1e8};
  const noise::PhaseNoiseResult r = noise::AnalyzePhaseNoise(loop, in);
  const double bandwidth_hz = kTwoPi * fn * (zeta + 1 / (4 * zeta)) / 2;
  const double l0 = std::pow(10.0, kReferenceDbcHz / 10);
  const double rad = std::sqrt(2 * l0 * n * n * bandwidth_hz);
  EXPECT_NEAR(r.integrated.phase_error_rad_rms / rad, 1, 1e-4);
  EXPECT_NEAR(r.integrated.phase_error_deg_rms / (rad * 180 / std::numbers::pi), 1, 1e-4);
  EXPECT_NEAR(r.integrated.jitter_s_rms / (rad / (kTwoPi * n * fr_hz)), 1, 1e-4);
}

}  // namespace
}  // namespace lokr::testing
