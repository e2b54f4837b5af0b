// The charge-pump Bode plot page and the printed report, reached from the results page
// of the test design.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <fstream>
#include <iterator>
#include <numbers>

#include "cp_screens/cp_screens_fixtures.h"
#include "pages/page_kit.h"

namespace lokr::testing {
namespace {

using Complex = std::complex<double>;

// The test design's open loop from its passive third-order ladder's node equations: the
// pump into C1 beside R2 + C2 and R3 into C3, the VCO at C3.
Complex LadderOpenLoop(const chargepump::Components& c, double f) {
  const Complex s(0, 2 * std::numbers::pi * f);
  const Complex zc3 = 1.0 / (s * c.C3);
  const Complex y = s * c.C1 + 1.0 / (c.R2 + 1.0 / (s * c.C2)) + 1.0 / (c.R3 + zc3);
  const Complex z = (1.0 / y) * zc3 / (c.R3 + zc3);
  return 5e-3 * 105e6 * z / (5800.0 * s);
}

TEST(CpBodePlot, DrawsTheLoopOnTheGraphicsPage) {
  ScriptedSession s;
  ScriptTestDesign(s);
  s.script().Keys({key::kEnter, key::kF4});
  s.Run();
  ASSERT_TRUE(s.display().graphics_mode());
  const GraphicsScreen& g = s.graphics();
  const chargepump::Components c = *s.app().charge_pump->components;
  // Four decades from 100 Hz across 480 pixels; 0 dB on row 161, 120 dB over 252 rows.
  for (const int column : {240, 300, 360, 420}) {
    const double f = std::pow(10.0, 2 + column / 120.0);
    const Complex G = LadderOpenLoop(c, f);
    const int x = 80 + column;
    const int gain_row = plot::PixelRound(-20 * std::log10(std::abs(G)) / 120 * 252 + 161);
    EXPECT_EQ(g.GetPixel(x, gain_row), 12) << f;
    const double margin = 180 + std::arg(G) * 180 / std::numbers::pi;
    EXPECT_EQ(g.GetPixel(x, plot::PixelRound(margin * 252 / 90 + 35)), 14) << f;
  }
  // The crossover's marker at 60.6 kHz on the bottom edge, the grid in LOKR.CFG's colour.
  const int fc_x = 80 + plot::PixelRound((std::log10(60.6e3) - 2) * 120);
  EXPECT_EQ(g.GetPixel(fc_x, 280), 13);
  EXPECT_EQ(g.GetPixel(200, 38), static_cast<int>(s.app().plot_config.GridColour));
}

TEST(CpBodePlot, PgDnMovesTheViewAndEnterGoesBack) {
  ScriptedSession s;
  ScriptTestDesign(s);
  s.script().Keys({key::kEnter, key::kF4, key::kPgDn}).Then([&](const Display& d) {
    // 0 dB now on the top edge: |G| = 1 at the crossover, row 35.
    const int fc_x = 80 + plot::PixelRound((std::log10(60.6e3) - 2) * 120);
    int open_loop = 0;
    for (int x = fc_x - 6; x <= fc_x + 6; ++x)
      for (int y = 33; y <= 37; ++y) open_loop += d.graphics.GetPixel(x, y) == 12;
    EXPECT_GT(open_loop, 3);
  });
  s.script().Key(key::kEnter);
  s.Run();
  EXPECT_FALSE(s.display().graphics_mode());
  EXPECT_EQ(s.text().Text(17, 57, 15), " Select Option ");
}

TEST(CpReport, ShiftF1PrintsTheResultsPageFigures) {
  ScriptedSession s;
  ScriptTestDesign(s);
  s.script().Keys({key::kEnter, key::kShiftF1});
  s.Run();
  const std::string printed = s.printers().text(1);
  ASSERT_EQ(printed.substr(0, 4),
            "\x1b"
            "E\r\n");
  EXPECT_NE(printed.find("\r\n     LOKR Version 2.00\r\n"), std::string::npos);
  const size_t title = printed.find("CHARGE-PUMP PLL DESIGN");
  EXPECT_EQ(title - (printed.rfind("\r\n", title) + 2), 10u);  // print column 11
  for (const auto& [label, value] : ResultsPageValues(s.text())) {
    std::string padded = label;
    padded.insert(0, 17 - label.size(), ' ');
    EXPECT_NE(printed.find("     " + padded + " = " + value + "\r\n"), std::string::npos) << label;
  }
  EXPECT_EQ(printed.substr(printed.size() - 3), "\f\r\n");  // the shipped form-feed setting
  EXPECT_EQ(s.text().Text(17, 57, 15), " Select Option ");
}

TEST(CpBodePlot, PSavesThePageAsPicturesNamedAfterTheFile) {
  ScriptedSession s;
  ScriptTestDesign(s);
  s.script().Keys({key::kEnter, key::kF5}).Text("loop");
  s.script().Keys({key::kF4, 'P'});
  s.Run();
  const std::filesystem::path svg = s.folder() / "LOOP-bode.svg";
  ASSERT_TRUE(std::filesystem::exists(svg));
  EXPECT_TRUE(std::filesystem::exists(s.folder() / "LOOP-bode.png"));
  std::ifstream in(svg);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("fpfd"), std::string::npos);
  EXPECT_NE(text.find("60.6 kHz"), std::string::npos);  // the caption's crossover
  EXPECT_TRUE(s.display().graphics_mode());             // the page again after the message
}

}  // namespace
}  // namespace lokr::testing
