// The pictures of the tolerance run and of the phase-noise analysis: the SVG read back
// against the analyses' numbers (bars against bin counts, curve points against the
// shares), the caption's figures, and the PNG of each theme.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/loop_figures.h"
#include "noise/noise_fixtures.h"
#include "noise/phase_noise.h"
#include "pictures/active_charts.h"
#include "pictures/figure_text.h"
#include "pictures/noise_picture.h"
#include "pictures/picture_fixtures.h"
#include "pictures/picture_layout.h"
#include "pictures/picture_test_kit.h"
#include "pictures/svg_contents.h"
#include "pictures/tolerance_picture.h"
#include "support/analysis_inputs.h"

namespace lokr::testing {
namespace {

using namespace pictures;

class AnalysisPictures : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { design_ = new FinishedDesign(FinishedWorkedExample()); }
  static void TearDownTestSuite() { delete design_; }
  static const DesignState& ds() { return design_->ds; }
  static FinishedDesign* design_;
};
FinishedDesign* AnalysisPictures::design_ = nullptr;

size_t CountColour(const RgbImage& image, Rgb c) {
  size_t n = 0;
  for (size_t i = 0; i + 2 < image.rgb.size(); i += 3)
    if (image.rgb[i] == c.r && image.rgb[i + 1] == c.g && image.rgb[i + 2] == c.b) ++n;
  return n;
}

// The bars of a figure's panel, left to right.
std::vector<SvgRect> Bars(const SvgPicture& svg, Figure figure) {
  std::vector<SvgRect> bars;
  for (const SvgRect& r : svg.rects)
    if (r.role == "bar" && r.name == kFigureInfo[Index(figure)].key) bars.push_back(r);
  std::sort(bars.begin(), bars.end(),
            [](const SvgRect& a, const SvgRect& b) { return a.box.left < b.box.left; });
  return bars;
}

TEST_F(AnalysisPictures, ToleranceBarsAreTheAnalysisBinCountsInTheirBins) {
  const ToleranceResult result = RunActiveTolerances(ds(), TestTolerances());
  ASSERT_EQ(result.failed, 0);
  const TolerancePicture picture(ActiveToleranceChart(TestTolerances()), TestTolerances(), result,
                                 {});
  const SvgPicture svg = ReadSvgPicture(picture.Render(PictureFormat::kSvg));
  const PictureLayout l = LayoutFor(720, 450);
  for (const Figure figure : {Figure::kUnityGain, Figure::kPhaseMargin}) {
    const FigureStats& s = result.stats[Index(figure)];
    std::vector<int> bins;
    for (int b = 0; b < kHistogramBins; ++b)
      if (s.histogram[b] > 0) bins.push_back(b);
    const std::vector<SvgRect> bars = Bars(svg, figure);
    ASSERT_EQ(bars.size(), bins.size()) << int(figure);
    const int tallest = *std::max_element(s.histogram.begin(), s.histogram.end());
    double tallest_height = 0;
    for (const SvgRect& bar : bars) tallest_height = std::max(tallest_height, bar.box.height());
    int total = 0;
    for (size_t i = 0; i < bars.size(); ++i) {
      const Box& box = bars[i].box;
      // Each bar stands in its bin's fortieth of the panel, on the panel's baseline.
      const double bin_width = l.plot.width() / kHistogramBins;
      EXPECT_EQ(std::floor((box.left - l.plot.left) / bin_width), bins[i]) << i;
      EXPECT_LT(box.right - l.plot.left, (bins[i] + 1) * bin_width + 0.01) << i;
      EXPECT_NEAR(box.bottom, bars[0].box.bottom, 0.011);
      const int count = static_cast<int>(std::lround(box.height() / tallest_height * tallest));
      EXPECT_EQ(count, s.histogram[bins[i]]) << "figure " << int(figure) << " bin " << bins[i];
      total += count;
    }
    EXPECT_EQ(total, result.trials);
  }
  // The lines across: the design's value, the 1 % and 99 % points in both panels.
  for (const char* name : {"design", "1%", "99%"}) {
    int lines = 0;
    for (const SvgPath* p : svg.Paths("marker")) lines += p->name == name;
    EXPECT_EQ(lines, 2) << name;
  }
  // The design's unity-gain frequency where the axis from min to max puts it.
  const FigureStats& fo = result.stats[Index(Figure::kUnityGain)];
  const SvgPath* design = nullptr;
  for (const SvgPath* p : svg.Paths("marker"))
    if (p->name == "design" && !design) design = p;
  ASSERT_TRUE(design);
  const double value =
      fo.min + (design->points[0].x - l.plot.left) / l.plot.width() * (fo.max - fo.min);
  EXPECT_NEAR(value, result.nominal[Index(Figure::kUnityGain)], (fo.max - fo.min) * 1e-4);

  for (const std::string& text :
       {std::string("LOKR \xE2\x80\x94 Tolerance analysis"), std::string("Unity-gain frequency fo"),
        std::string("Phase margin at fo"), std::string("Tolerance R / C"), std::string("1 % / 5 %"),
        std::string("20 % / 0 %"), std::string("10000 (1)"), std::string("PM below 30\xC2\xB0"),
        std::string("Failed trials"), std::string("The design's value"),
        EngineeringText(fo.mean, "Hz"), EngineeringText(fo.sd, "Hz"),
        EngineeringRangeText(fo.p1, fo.p99, "Hz")})
    EXPECT_TRUE(svg.HasText(text)) << text;
}

TEST_F(AnalysisPictures, ToleranceWithoutSpreadIsOneBarThroughTheDesignsValue) {
  ToleranceSettings settings;
  settings.trials = 50;
  const ToleranceResult result = RunActiveTolerances(ds(), settings);
  const SvgPicture svg =
      ReadSvgPicture(TolerancePicture(ActiveToleranceChart(settings), settings, result, {})
                         .Render(PictureFormat::kSvg));
  for (const Figure figure : {Figure::kUnityGain, Figure::kPhaseMargin}) {
    const std::vector<SvgRect> bars = Bars(svg, figure);
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_GT(bars[0].box.height(), 10);
  }
  for (const SvgPath* p : svg.Paths("marker")) {
    if (p->name != "design") continue;
    bool through_a_bar = false;
    for (const SvgRect& r : svg.rects)
      through_a_bar |=
          r.role == "bar" && p->points[0].x > r.box.left && p->points[0].x < r.box.right;
    EXPECT_TRUE(through_a_bar);
  }
  EXPECT_TRUE(svg.HasText("0 % / 0 %"));
}

TEST_F(AnalysisPictures, NoiseCurvesAreTheAnalysisPointsOnLogAxes) {
  const noise::PhaseNoiseResult result = AnalyzeActiveNoise(ds(), TestSources());
  const NoisePicture picture(ActiveNoiseChart(ds(), result), {});
  const SvgPicture svg = ReadSvgPicture(picture.Render(PictureFormat::kSvg));
  const PictureLayout l = LayoutFor(720, 450);
  const std::vector<const SvgPath*> curves = svg.Paths("curve");
  std::set<std::string> names;
  for (const SvgPath* c : curves) names.insert(c->name);
  EXPECT_EQ(names, (std::set<std::string>{"total", "vco", "reference", "pd-floor", "filter"}));
  ASSERT_EQ(curves.size(), 5u);

  // The axes from the grid's ends, and 120 dB down from the multiple of 20 at or above
  // the highest total.
  const double f0 = result.points.front().offset_hz, f1 = result.points.back().offset_hz;
  double highest = -1e9;
  for (const noise::NoisePoint& p : result.points)
    highest = std::max(highest, p.dbc_hz[result.Column("total")]);
  const double top_db = 20 * std::ceil(highest / 20);
  const auto x_of = [&](double f) {
    return l.plot.left + std::log10(f / f0) / std::log10(f1 / f0) * l.plot.width();
  };
  const double per_unit = 120 / l.plot.height();
  int compared = 0;
  for (size_t k = 0; k < result.columns.size(); ++k) {
    const std::string& column = result.columns[k];
    const SvgPath* curve = svg.Path("curve", column == "pd_floor" ? "pd-floor" : column);
    if (!curve) continue;  // the filter's four terms are not drawn alone
    ASSERT_EQ(curve->points.size(), result.points.size()) << curve->name;
    for (size_t i = 0; i < result.points.size(); ++i) {
      const noise::NoisePoint& np = result.points[i];
      EXPECT_NEAR(curve->points[i].x, x_of(np.offset_hz), 0.006) << curve->name << i;
      const double dbc = top_db - (curve->points[i].y - l.plot.top) * per_unit;
      if (np.dbc_hz[k] > top_db - 600) {
        EXPECT_NEAR(dbc, np.dbc_hz[k], 0.006 * per_unit) << curve->name << " " << i;
        ++compared;
      }
    }
  }
  EXPECT_GT(compared, 4 * static_cast<int>(result.points.size()));
  const SvgPath* fo = svg.Path("marker", "loop-bandwidth");
  ASSERT_TRUE(fo);
  EXPECT_NEAR(fo->points[0].x, x_of(ds().FO), 0.006);

  const noise::IntegratedNoise& in = result.integrated;
  char degrees[32];
  std::snprintf(degrees, sizeof degrees, "%.4g\xC2\xB0 rms", in.phase_error_deg_rms);
  for (const std::string& text :
       {std::string("LOKR \xE2\x80\x94 Phase noise at the output"), std::string("Total"),
        std::string("VCO"), std::string("Reference"), std::string("Detector floor"),
        std::string("Loop filter"), std::string("loop BW (fo)"), std::string(degrees),
        EngineeringText(in.jitter_s_rms, "s") + " rms",
        EngineeringRangeText(in.min_hz, in.max_hz, "Hz"), std::string("dBc/Hz")})
    EXPECT_TRUE(svg.HasText(text)) << text;
  EXPECT_FALSE(svg.HasText("Cut at FR/2"));
}

TEST_F(AnalysisPictures, NoiseBandPastHalfTheReferenceSaysItWasCut) {
  noise::PhaseNoiseInputs in = TestSources();
  in.band = noise::OffsetRange{1e3, ds().FR};
  const noise::PhaseNoiseResult result = AnalyzeActiveNoise(ds(), in);
  ASSERT_TRUE(result.band_cut_at_half_fr);
  const SvgPicture svg =
      ReadSvgPicture(NoisePicture(ActiveNoiseChart(ds(), result), {}).Render(PictureFormat::kSvg));
  EXPECT_TRUE(svg.HasText("Cut at FR/2"));
  EXPECT_TRUE(svg.HasText(EngineeringRangeText(1e3, ds().FR / 2.0, "Hz")));
}

TEST_F(AnalysisPictures, PngOfEachThemeHoldsTheBarAndCurveColours) {
  const ToleranceResult tolerance = RunActiveTolerances(ds(), TestTolerances());
  const noise::PhaseNoiseResult noise_result = AnalyzeActiveNoise(ds(), TestSources());
  for (const PictureTheme theme : {PictureTheme::kLight, PictureTheme::kDark}) {
    const ThemeLook& look = LookOf(theme);
    PictureOptions options;
    options.theme = theme;
    const struct {
      std::string png;
      std::vector<Rgb> colours;
    } pictures[] = {
        {TolerancePicture(ActiveToleranceChart(TestTolerances()), TestTolerances(), tolerance,
                          options)
             .Render(PictureFormat::kPng),
         {look.unity_gain_bars, look.phase_margin_bars, look.design_value.colour}},
        {NoisePicture(ActiveNoiseChart(ds(), noise_result), options).Render(PictureFormat::kPng),
         {look.noise_total.colour, look.noise_vco.colour, look.noise_reference.colour,
          look.noise_floor.colour, look.noise_filter.colour}},
    };
    for (const auto& p : pictures) {
      RgbImage image;
      ASSERT_TRUE(DecodePng(p.png, image));
      EXPECT_EQ(image.width, 1600);
      EXPECT_EQ(image.height, 1000);
      const uint8_t* corner = image.At(0, 0);
      EXPECT_EQ((Rgb{corner[0], corner[1], corner[2]}), look.page);
      for (const Rgb c : p.colours)
        EXPECT_GT(CountColour(image, c), 200u) << "theme " << int(theme) << " colour " << int(c.r)
                                               << "," << int(c.g) << "," << int(c.b);
      const size_t background = CountColour(image, look.page) +
                                (look.plot == look.page ? 0 : CountColour(image, look.plot));
      EXPECT_LT(background, static_cast<size_t>(image.width) * image.height * 97 / 100);
    }
  }
}

}  // namespace
}  // namespace lokr::testing
