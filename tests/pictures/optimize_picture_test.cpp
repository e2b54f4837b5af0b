// The jitter search's picture: a loop left out between feasible ones breaks its margin's
// curve there, each margin is a curve of its own, and the limits searched under are in
// the caption.

#include "pictures/optimize_picture.h"

#include <gtest/gtest.h>

#include <optional>

#include "pictures/svg_contents.h"

namespace lokr::testing {
namespace {

using pictures::OptimizeChart;
using pictures::OptimizePicture;
using pictures::PictureFormat;

TEST(OptimizePicture, ALeftOutLoopBreaksItsCurveAndTheLimitsAreCaptioned) {
  OptimizeChart chart;
  chart.bandwidth_symbol = "fc";
  const std::optional<double> none;
  // Three margins, bandwidths outer: 50 deg loses the third bandwidth, 60 deg none, 70 deg
  // every one.
  const double bw[] = {1e3, 2e3, 4e3, 8e3, 16e3};
  const std::optional<double> at50[] = {3e-12, 2e-12, none, 1.5e-12, 2.5e-12};
  for (int i = 0; i < 5; ++i) {
    chart.scan.push_back({bw[i], 50, at50[i]});
    chart.scan.push_back({bw[i], 60, 4e-12 / (i + 1)});
    chart.scan.push_back({bw[i], 70, none});
  }
  chart.searched_hz = {1e3, 16e3};
  chart.optimum = {8e3, 50, 1.5e-12};
  chart.band = {1e3, 5e5};
  chart.min_pm_deg = 45;
  chart.max_spur_dbc = -100;
  const SvgPicture svg = ReadSvgPicture(OptimizePicture(chart, {}).Render(PictureFormat::kSvg));

  std::vector<const SvgPath*> at_50, at_60;
  for (const SvgPath* p : svg.Paths("curve")) {
    if (p->name == "jitter-pm-50") at_50.push_back(p);
    if (p->name == "jitter-pm-60") at_60.push_back(p);
  }
  ASSERT_EQ(at_50.size(), 2u);
  EXPECT_EQ(at_50[0]->points.size(), 2u);
  EXPECT_EQ(at_50[1]->points.size(), 2u);
  ASSERT_EQ(at_60.size(), 1u);
  EXPECT_FALSE(svg.Path("curve", "jitter-pm-70"));
  EXPECT_FALSE(svg.Path("legend", "PM 70\xC2\xB0"));  // nothing of it drawn
  ASSERT_EQ(at_60[0]->points.size(), 5u);
  // The gap spans the left-out bandwidth: the 60 deg curve's third point lies inside it.
  EXPECT_LT(at_50[0]->points[1].x, at_60[0]->points[2].x);
  EXPECT_GT(at_50[1]->points[0].x, at_60[0]->points[2].x);
  for (const char* text : {"Min PM", "45\xC2\xB0", "Max spur", "-100 dBc", "PM 50\xC2\xB0",
                           "PM 60\xC2\xB0", "1.5 ps rms", "fc 8 kHz"})
    EXPECT_TRUE(svg.HasText(text)) << text;
}

}  // namespace
}  // namespace lokr::testing
