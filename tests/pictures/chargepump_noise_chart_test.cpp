// The charge-pump loop's noise picture: the SVG read back against the analysis' shares on
// log axes, the loop bandwidth at the crossover, and the caption's figures and spurs.

#include "pictures/chargepump_noise_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "chargepump/analysis.h"
#include "chargepump/loop_noise.h"
#include "chargepump/synthesis.h"
#include "pictures/figure_text.h"
#include "pictures/noise_picture.h"
#include "pictures/picture_layout.h"
#include "pictures/svg_contents.h"

namespace lokr::testing {
namespace {

using namespace pictures;

TEST(ChargePumpNoiseChart, CurvesAreTheAnalysisSharesAndTheCaptionHasTheSpurs) {
  const chargepump::LoopParts parts{5e-3, 105e6, 5800, 1e6};
  const chargepump::Filter filter =
      chargepump::Synthesize(parts, {chargepump::FilterForm::kPassive, 3},
                             {60.6e3, 54.5, 1.136, 0.6, 0})
          .filter;
  const chargepump::Analysis analysis = chargepump::AnalyzeLoop(parts, filter, 1e-9);
  noise::PhaseNoiseInputs in;
  in.sources.reference = noise::NoiseTable::Flat(-150);
  in.sources.vco = noise::NoiseTable::Point(100e3, -100, noise::kVcoLoneSlopeDbPerDecade);
  in.sources.figure_of_merit_dbc_hz = -223;
  in.sources.flicker_dbc_hz = -122;
  in.sources.mash_order = 0;  // integer-N: no MASH curve
  in.points_per_decade = 10;
  const noise::PhaseNoiseResult result =
      noise::AnalyzePhaseNoise(chargepump::ChargePumpNoise(parts, filter, 10e6), in);
  const SvgPicture svg = ReadSvgPicture(
      NoisePicture(ChargePumpNoiseChart(parts, analysis, result), {}).Render(PictureFormat::kSvg));

  std::set<std::string> names;
  for (const SvgPath* c : svg.Paths("curve")) names.insert(c->name);
  EXPECT_EQ(names, (std::set<std::string>{"filter", "pll-floor", "pll-flicker", "reference", "vco",
                                          "total"}));
  const PictureLayout l = LayoutFor(720, 450);
  // The leakage's spurs stand at 1, 2 and 3 fpfd: the axis runs on to the decade past them.
  const double f0 = result.points.front().offset_hz, f1 = 10e6;
  double highest = -1e9;
  for (const noise::NoisePoint& p : result.points)
    highest = std::max(highest, result.ShareDbcHz(p, "total"));
  const double top_db = 20 * std::ceil(highest / 20);
  const double per_unit = 120 / l.plot.height();
  const auto x_of = [&](double f) {
    return l.plot.left + std::log10(f / f0) / std::log10(f1 / f0) * l.plot.width();
  };
  for (const char* column : {"pll_flicker", "vco", "total"}) {
    std::string name = column;
    std::replace(name.begin(), name.end(), '_', '-');
    const SvgPath* curve = svg.Path("curve", name);
    ASSERT_TRUE(curve) << name;
    ASSERT_EQ(curve->points.size(), result.points.size()) << name;
    for (std::size_t i = 0; i < result.points.size(); ++i) {
      const double want = result.ShareDbcHz(result.points[i], column);
      EXPECT_NEAR(curve->points[i].x, x_of(result.points[i].offset_hz), 0.006) << name << i;
      if (want > top_db - 600) {
        EXPECT_NEAR(top_db - (curve->points[i].y - l.plot.top) * per_unit, want, 0.006 * per_unit)
            << name << " " << i;
      }
    }
  }
  const SvgPath* fc = svg.Path("marker", "loop-bandwidth");
  ASSERT_TRUE(fc);
  EXPECT_NEAR(fc->points[0].x, x_of(analysis.fc_hz), 0.006);
  char spur[32];
  std::snprintf(spur, sizeof spur, "%.2f dBc", analysis.spurs->dbc[1]);
  for (const std::string& text :
       {std::string("loop BW (fc)"), std::string("PLL flicker"), std::string("Spur at 2 fpfd"),
        std::string(spur), EngineeringText(result.integrated.jitter_s_rms, "s") + " rms"})
    EXPECT_TRUE(svg.HasText(text)) << text;
}

}  // namespace
}  // namespace lokr::testing
