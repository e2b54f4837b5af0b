// The pictures of a loop family of the tests' own: its response sampled into a Bode chart
// (the phase followed past -180 degrees, never wrapped), its tolerance histograms named
// by its figures and its noise curves, drawn by the pictures every loop shares.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <string>

#include "core/failure.h"
#include "loop/second_order_loop.h"
#include "noise/phase_noise.h"
#include "pictures/bode_chart.h"
#include "pictures/noise_picture.h"
#include "pictures/plot_picture.h"
#include "pictures/response_chart.h"
#include "pictures/svg_contents.h"
#include "pictures/tolerance_picture.h"
#include "tolerance/tolerance_analysis.h"

namespace lokr::testing {
namespace {

using namespace pictures;

// G with two more poles at 10 fn: the phase passes -180 degrees above the crossover and
// ends at -270.
class ExtraPoles final : public loop::LoopResponse {
 public:
  explicit ExtraPoles(SecondOrderValues v) : v_(v) {}
  loop::Complex OpenLoop(double f_hz) const override {
    const loop::Complex pole = 1.0 + loop::Complex(0, f_hz / 10e3);
    return v_.G(f_hz) / (pole * pole);
  }
  loop::Complex FilterImpedance(double) const override { return 0; }

 private:
  SecondOrderValues v_;
};

TEST(SeamPictures, ResponseChartIsTheLoopsClosedForm) {
  const SecondOrderValues v = ExampleSecondOrder();
  const SecondOrderLoop loop(v);
  const BodeChart chart = ResponseBodeChart(loop, 10, 1e5);
  ASSERT_EQ(chart.f_hz.size(), 4u * kResponsePointsPerDecade + 1);
  EXPECT_EQ(chart.f_hz.front(), 10);
  EXPECT_EQ(chart.f_hz.back(), 1e5);
  ASSERT_EQ(chart.curves.size(), 4u);
  for (std::size_t i = 0; i < chart.f_hz.size(); i += 37) {
    const double w = kTwoPi * chart.f_hz[i], tau = v.Tau();
    const double g = v.k * std::sqrt(1 + w * w * tau * tau) / (w * w);
    EXPECT_NEAR(chart.curves[2].values[i], 20 * std::log10(g), 1e-9) << i;  // open loop
    EXPECT_NEAR(chart.curves[3].values[i], std::atan(w * tau) * 180 / std::numbers::pi, 1e-9)
        << i;  // phase margin
  }
  // Drawn by the Bode picture every loop shares: one path a curve, a point a frequency.
  const SvgPicture svg =
      ReadSvgPicture(BodePicture(chart, {60, 120}, {}).Render(PictureFormat::kSvg));
  for (const char* name : {"open-loop", "closed-loop", "error", "phase-margin"}) {
    const SvgPath* path = svg.Path("curve", name);
    ASSERT_TRUE(path) << name;
    EXPECT_EQ(path->points.size(), chart.f_hz.size()) << name;
  }
}

TEST(SeamPictures, PhaseIsFollowedPastMinus180Degrees) {
  const BodeChart chart = ResponseBodeChart(ExtraPoles(ExampleSecondOrder()), 10, 1e7);
  const std::vector<double>& pm = chart.curves[3].values;
  for (std::size_t i = 1; i < pm.size(); ++i) EXPECT_LT(std::fabs(pm[i] - pm[i - 1]), 5) << i;
  EXPECT_GT(pm.front(), 0);
  EXPECT_NEAR(pm.back(), -90, 1);  // -270 degrees of phase: a margin of -90, not +270
  EXPECT_THROW(ResponseBodeChart(ExtraPoles(ExampleSecondOrder()), 10, 1e30), Failure);
}

TEST(SeamPictures, ToleranceAndNoisePicturesOfAnotherFamily) {
  const SecondOrderLoop loop(ExampleSecondOrder(), 100, 1e6);
  ToleranceSettings settings;
  settings.r_percent = 2;
  settings.c_percent = 5;
  settings.trials = 500;
  const ToleranceResult result = RunToleranceAnalysis(loop.Parts(), loop, settings);
  const ToleranceChart chart{{
      {0, "Crossover fc", "fc", &ThemeLook::unity_gain_bars, std::nullopt},
      {1, "Phase margin", "PM", &ThemeLook::phase_margin_bars, 40.0},
      {2, "Zero's time constant", "tau", &ThemeLook::unity_gain_bars, std::nullopt},
  }};
  const SvgPicture svg =
      ReadSvgPicture(TolerancePicture(chart, settings, result, {}).Render(PictureFormat::kSvg));
  int bars[3] = {};
  for (const SvgRect& r : svg.rects)
    for (int k = 0; k < 3; ++k) bars[k] += r.role == "bar" && r.name == result.figures[k].key;
  for (int k = 0; k < 3; ++k) EXPECT_GT(bars[k], 5) << k;
  for (const std::string text : {"Crossover fc", "Zero's time constant", "fc mean", "tau std dev",
                                 "PM limit 40\xC2\xB0", "fc of the trials"})
    EXPECT_TRUE(svg.HasText(text)) << text;

  noise::PhaseNoiseInputs in;
  in.sources.reference = noise::NoiseTable::Flat(-140);
  in.sources.vco = noise::NoiseTable::Flat(-90);
  const noise::PhaseNoiseResult r = noise::AnalyzePhaseNoise(loop, in);
  NoiseChart noise{
      {}, {}, {r.integrated.min_hz, r.integrated.max_hz}, std::nullopt, IntegratedFigures(r)};
  for (const noise::NoisePoint& p : r.points) noise.offsets_hz.push_back(p.offset_hz);
  for (const char* column : {"vco", "circuit", "total"}) {
    NoiseChartCurve curve{column, &ThemeLook::noise_total, column, {}};
    for (const noise::NoisePoint& p : r.points) curve.dbc_hz.push_back(r.ShareDbcHz(p, column));
    noise.curves.push_back(curve);
  }
  const SvgPicture noise_svg = ReadSvgPicture(NoisePicture(noise, {}).Render(PictureFormat::kSvg));
  for (const char* column : {"vco", "circuit", "total"}) {
    const SvgPath* path = noise_svg.Path("curve", column);
    ASSERT_TRUE(path) << column;
    EXPECT_EQ(path->points.size(), r.points.size());
  }
  EXPECT_FALSE(noise_svg.Path("marker", "loop-bandwidth"));
  EXPECT_TRUE(noise_svg.HasText("Phase error"));
}

}  // namespace
}  // namespace lokr::testing
