// The charge-pump Bode picture: its sampled curves against the open loop of the circuit
// solved as chain matrices (tests/chargepump/circuit_impedance.h), its markers and margin
// dot against the figures scipy found (tests/chargepump/independent_figures_test.cpp),
// and the SVG read back as XML with the markers where the log axis puts them.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "chargepump/analysis.h"
#include "chargepump/circuit_impedance.h"
#include "pictures/chargepump_charts.h"
#include "pictures/picture_layout.h"
#include "pictures/svg_contents.h"

namespace lokr::testing {
namespace {

using namespace pictures;
using chargepump::Components;
using chargepump::Filter;
using chargepump::FilterForm;
using chargepump::LoopParts;

struct Case {
  const char* name;
  LoopParts parts;
  Filter filter;
  double fc_hz, pm_deg;   // scipy's
  double from_hz, to_hz;  // the default range
};

Components Parts(double C1, double C2, double R2, double C3 = 0, double R3 = 0, double C4 = 0,
                 double R4 = 0) {
  Components c;
  c.C1 = C1, c.C2 = C2, c.R2 = R2, c.C3 = C3, c.R3 = R3, c.C4 = C4, c.R4 = R4;
  return c;
}

const Case kCases[] = {
    {"passive 2",
     {1e-3, 60e6, 39200, 200e3},
     {{FilterForm::kPassive, 2}, Parts(145.48e-12, 906.49e-12, 47776)},
     10000.0496719,
     49.1999274831,
     100,
     1e7},
    {"passive 3",
     {5e-3, 105e6, 5800, 1e6},
     {{FilterForm::kPassive, 3}, Parts(102.6e-12, 2.028e-9, 4378.9, 7.082e-12, 60.39e3)},
     60599.9929777,
     54.4948685167,
     100,
     1e7},
    {"passive 4",
     {5e-3, 105e6, 5800, 1e6},
     {{FilterForm::kPassive, 4},
      Parts(76.72e-12, 2.067e-9, 4307.0, 9.829e-12, 15.96e3, 2.501e-12, 126.8e3)},
     60597.2493613,
     54.5025515313,
     100,
     1e7},
    {"unstable passive 3",
     {100e-6, 20e6, 40, 1e6},
     {{FilterForm::kPassive, 3}, Parts(100e-12, 1.5e-9, 4.7e3, 1e-9, 20e3)},
     17839.5852416,
     -23.1496416954,
     100,
     1e7},
};

const ChartCurve& CurveNamed(const BodeChart& chart, const std::string& name) {
  for (const ChartCurve& c : chart.curves)
    if (c.name == name) return c;
  ADD_FAILURE() << "no curve " << name;
  return chart.curves.front();
}

double Db(std::complex<double> v) { return 20 * std::log10(std::abs(v)); }

BodeChart DefaultChart(const Case& k) {
  const chargepump::Analysis a = chargepump::AnalyzeLoop(k.parts, k.filter);
  return ChargePumpBodeChart(k.parts, k.filter, a, ChargePumpBodeRange(a.fc_hz, k.parts.fpfd));
}

TEST(ChargePumpBodeChart, CurvesAreTheCircuitsOpenLoopOverTheDefaultRange) {
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.name);
    const BodeChart chart = DefaultChart(k);
    EXPECT_EQ(chart.from_hz, k.from_hz);
    EXPECT_EQ(chart.to_hz, k.to_hz);
    ASSERT_EQ(chart.f_hz.front(), k.from_hz);
    ASSERT_EQ(chart.f_hz.back(), k.to_hz);
    const ChartCurve& open = CurveNamed(chart, "open-loop");
    const ChartCurve& closed = CurveNamed(chart, "closed-loop");
    const ChartCurve& error = CurveNamed(chart, "error");
    const ChartCurve& margin = CurveNamed(chart, "phase-margin");
    // The phase followed from the first point, where a lag reads within (-360, 0] deg.
    double phase_deg = 0;
    for (std::size_t i = 0; i < chart.f_hz.size(); ++i) {
      const std::complex<double> g = CircuitOpenLoop(k.parts, k.filter, chart.f_hz[i]);
      const double arg = std::arg(g) * 180 / std::numbers::pi;
      phase_deg =
          i == 0 ? (arg > 0 ? arg - 360 : arg) : arg + 360 * std::round((phase_deg - arg) / 360);
      EXPECT_NEAR(open.values[i], Db(g), 1e-9);
      EXPECT_NEAR(closed.values[i], Db(g / (1.0 + g)), 1e-9);
      EXPECT_NEAR(error.values[i], Db(1.0 / (1.0 + g)), 1e-9);
      EXPECT_NEAR(margin.values[i], 180 + phase_deg, 1e-9);
    }
    // Read across the samples either side of fc, the curves give scipy's crossover and
    // phase margin; the markers and the dot are there.
    std::size_t i = 0;
    while (chart.f_hz[i + 1] < k.fc_hz) ++i;
    const double t =
        std::log(k.fc_hz / chart.f_hz[i]) / std::log(chart.f_hz[i + 1] / chart.f_hz[i]);
    EXPECT_NEAR(open.values[i] + t * (open.values[i + 1] - open.values[i]), 0, 1e-3);
    EXPECT_NEAR(margin.values[i] + t * (margin.values[i + 1] - margin.values[i]), k.pm_deg, 1e-2);
    ASSERT_EQ(chart.markers.size(), 2u);
    EXPECT_EQ(chart.markers[0].name, "fc");
    EXPECT_TRUE(chart.markers[0].crossover);
    EXPECT_NEAR(chart.markers[0].f_hz / k.fc_hz, 1, 1e-9);
    EXPECT_EQ(chart.markers[1].name, "fpfd");
    EXPECT_EQ(chart.markers[1].f_hz, k.parts.fpfd);
    ASSERT_TRUE(chart.margin);
    EXPECT_NEAR(chart.margin->deg, k.pm_deg, 1e-7);
  }
}

TEST(ChargePumpBodeChart, DefaultRangeHoldsFcTwoDecadesInAndFpfd) {
  struct Range {
    double fc, fpfd, from, to;
  };
  const Range ranges[] = {{60.6e3, 1e6, 1e2, 1e7},     {9.99e3, 1e6, 1e1, 1e7},
                          {10e3, 200e3, 1e2, 1e7},     {10e3, 50e6, 1e2, 1e8},
                          {150, 25e3, 1, 1e5},         {2e6, 1e6, 1e4, 1e9},
                          {1.2e-37, 1e6, 1e-39, 1e-20}};
  for (const Range& r : ranges) {
    const FrequencyRange got = ChargePumpBodeRange(r.fc, r.fpfd);
    EXPECT_DOUBLE_EQ(got.from_hz, r.from) << r.fc << " " << r.fpfd;
    EXPECT_DOUBLE_EQ(got.to_hz, r.to) << r.fc << " " << r.fpfd;
  }
}

TEST(ChargePumpBodePicture, SvgHasTheCurvesMarkersAndFiguresWhereTheAxesPutThem) {
  const Case& k = kCases[1];
  const chargepump::Analysis a = chargepump::AnalyzeLoop(k.parts, k.filter);
  PictureOptions options;
  options.name = "CHECK";
  const std::string svg =
      ChargePumpBodePicture(k.parts, k.filter, a, {100, 1e7}, options).Render(PictureFormat::kSvg);
  const SvgPicture picture = ReadSvgPicture(svg);
  const PictureLayout layout = LayoutFor(720, 450);
  const Box& plot = layout.plot;
  for (const auto& [name, f] : {std::pair{"fc", k.fc_hz}, std::pair{"fpfd", 1e6}}) {
    const SvgPath* marker = picture.Path("marker", name);
    ASSERT_TRUE(marker) << name;
    const double x = plot.left + (std::log10(f) - 2) / 5 * plot.width();
    EXPECT_NEAR(marker->points.front().x, x, 0.05) << name;
  }
  for (const char* curve : {"open-loop", "closed-loop", "error", "phase-margin"})
    EXPECT_TRUE(picture.Path("curve", curve)) << curve;
  // The open loop starts near 95 dB: 240 dB in 40 dB rows from 120 dB.
  for (const char* text : {"CHECK \xE2\x80\x94 Bode plot", "120 dB", "-120 dB", "40 dB", "60.6 kHz",
                           "54.49\xC2\xB0", "21.28 dB", "passive order 3", "102.6 pF", "60.39 k",
                           "PM 54.5\xC2\xB0 at fc", "1 MHz", "10 MHz"})
    EXPECT_TRUE(picture.HasText(text)) << text;
}

}  // namespace
}  // namespace lokr::testing
