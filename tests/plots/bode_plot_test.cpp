// The Bode drawing: sweep results, frame, grid, labels of every view, markers and the
// faults that end a drawing.

#include "plots/bode_plot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/frequency_response.h"
#include "platform/key_code.h"
#include "plots/plot_fixtures.h"
#include "screens/screens.h"
#include "text/number_format.h"

namespace lokr::testing {
namespace {

// A worked-example design drawn directly at a given start decade; the loop-gain checks
// are skipped so that no warning box waits for a key.
class BodeDrawing : public ::testing::Test {
 protected:
  void SetUp() override { SetWorkedExample(ds()); }
  DesignState& ds() { return s.app().ds; }
  const GraphicsScreen& g() { return s.app().con.graphics(); }
  void Draw(float decade) {
    ds().WarningsAcknowledged = true;
    s.app().start_decade = decade;
    ASSERT_EQ(DrawBodePlot(s.app()), BodeOutcome::kShown);
  }
  ScriptedSession s;
};

TEST_F(BodeDrawing, FindsTheUnityGainPointOfTheWorkedExample) {
  Draw(StartDecadeFor(ds().BWT));
  // Point 240 is 10 Hz * 10^2 exactly: the one point with 0.98 < GOL < 1.02.
  EXPECT_EQ(ds().FO, 1000.0f);
  EXPECT_NEAR(ds().PMFO, 45.0f, 0.01f);
  EXPECT_NEAR(ds().BWR, 1.0f, 1e-6f);
  EXPECT_NEAR(ds().GMH, 38.87f, 0.01f);
  // Its tick set at x = 79 + 240: the bottom stub 277..287 and the tick on the phase
  // curve (45 degrees, y = 161); the neighbours carry only the F2..F3 band.
  for (int y = 277; y <= 287; ++y) EXPECT_EQ(g().GetPixel(319, y), 13) << y;
  EXPECT_EQ(g().GetPixel(319, 158), 13);
  for (int x : {318, 320}) {
    EXPECT_NE(g().GetPixel(x, 280), 13) << x;
    EXPECT_EQ(g().GetPixel(x, 286), 13) << x;
  }
}

TEST_F(BodeDrawing, TakesTheLastPointInsideTheWindowAlsoRightOfTheFrame) {
  // With KA = 0.05 the loop crosses unity near 139 Hz: at D = 1 that is point 497,
  // drawn at x = 576, outside the clip rectangle; FO and PMFO are still taken there.
  ds().KA = 0.05f;
  Draw(1);
  std::vector<float> inside;
  for (int i = 1; i <= 500; ++i) {
    const float f = Store(std::pow(Real{10}, Real{-2}) * std::pow(Real{10}, Real(i) / 120));
    DesignState probe = ds();
    const PointResponse r = EvaluateAtPoint(probe, f, Store(Real{f} * 2 * probe.PI), 0);
    if (r.GOL > Lit(0.98f) && r.GOL < Lit(1.02f)) inside.push_back(f);
  }
  ASSERT_FALSE(inside.empty());
  EXPECT_EQ(ds().FO, inside.back());
  EXPECT_NEAR(ds().FO, 138.57f, 1.5f);
  EXPECT_NEAR(ds().PMFO, 15.44f, 0.2f);
}

TEST_F(BodeDrawing, KeepsFoWhenNoPointMeetsTheWindow) {
  ds().FO = 1234;
  ds().PMFO = 12;
  Draw(-1);  // 0.1 mHz .. 1.5 Hz: the loop gain is far above 1 throughout
  EXPECT_EQ(ds().FO, 1234.0f);
  EXPECT_EQ(ds().PMFO, 12.0f);
  EXPECT_EQ(ds().BWR, Store(Real{1234.0f} / ds().BWT));
  for (int y = 277; y <= 284; ++y) EXPECT_NE(g().GetPixel(300, y), 13);
}

TEST_F(BodeDrawing, DrawsFrameGridAndLegends) {
  s.app().plot_config.PlotBackground = 1;
  s.app().plot_config.GridColour = 8;
  Draw(4);
  // The border just outside the clip rectangle (80,35)-(560,287), the fill inside.
  for (auto [x, y] : std::vector<std::pair<int, int>>{{79, 34},
                                                      {561, 34},
                                                      {79, 288},
                                                      {561, 288},
                                                      {79, 150},
                                                      {561, 150},
                                                      {300, 34},
                                                      {300, 288}})
    EXPECT_EQ(g().GetPixel(x, y), 7) << x << "," << y;
  EXPECT_EQ(g().GetPixel(82, 40), 1);
  // Dotted grid: from its first end every fourth pixel, the 4th, 8th, ...
  for (int x : {200, 320, 440}) {
    int lit = 0;
    for (int y = 35; y <= 287; ++y) {
      const int c = g().GetPixel(x, y);
      if ((y - 38) % 4 == 0) {
        lit += c == 8;
        EXPECT_NE(c, 1) << x << "," << y;
      } else {
        EXPECT_NE(c, 8) << x << "," << y;
      }
    }
    EXPECT_GT(lit, 55) << x;
  }
  for (int y : {77, 119, 161, 203, 245})
    for (int x = 80; x <= 560; ++x) {
      if ((x - 83) % 4 != 0) {
        EXPECT_NE(g().GetPixel(x, y), 8) << x << "," << y;
      }
    }
  EXPECT_EQ(g().GetPixel(83, 77), 8);
  EXPECT_EQ(g().GetPixel(84, 77), 1);

  // Legends and key legends.
  EXPECT_EQ(CellText(g(), 2, 13, 17), "LOKR Version 2.00");
  EXPECT_EQ(CellText(g(), 2, 52, 17), "BODE PLOT UTILITY");
  EXPECT_EQ(CellText(g(), 6, 1, 6), "MARGIN");
  EXPECT_EQ(CellText(g(), 10, 75, 5), "AV ][");
  EXPECT_EQ(CellText(g(), 11, 75, 5), "AV []");
  EXPECT_EQ(CellText(g(), 14, 75, 6), "FILTER");
  EXPECT_EQ(CellText(g(), 17, 3, 2), "\x18\x19");
  EXPECT_EQ(CellText(g(), 20, 3, 3), "\x1B \x1A");
  EXPECT_EQ(CellText(g(), 22, 1, 3),
            "\x18"
            "F1");
  EXPECT_EQ(g().Overlay(22, 1).fg, 13);
  EXPECT_EQ(CellText(g(), 9, 3, 2), "fo");
  EXPECT_EQ(g().Overlay(13, 3).fg, 11);
  EXPECT_EQ(CellText(g(), 23, 12, 16), "TAB Toggle Plots");
  EXPECT_EQ(CellText(g(), 23, 33, 17), "PgUp/Dn Mag Shift");
  EXPECT_EQ(CellText(g(), 23, 55, 16), "<CR> FOR RESULTS");
  EXPECT_EQ(g().Overlay(23, 55).fg, 6);
  for (int row = 3, deg = 0; row <= 21; row += 3, deg += 15)
    EXPECT_EQ(CellText(g(), row, 8, 2), deg == 0 ? " 0" : std::to_string(deg));
  // The three key-legend boxes: black, bordered in colour 3; the last stays the clip.
  for (auto [x1, x2] : std::vector<std::pair<int, int>>{{80, 220}, {244, 400}, {424, 564}}) {
    EXPECT_EQ(g().GetPixel(x1 - 1, 315), 3);
    EXPECT_EQ(g().GetPixel(x2 + 1, 315), 3);
    EXPECT_EQ(g().GetPixel(x1 + 1, 307), 3);
    EXPECT_EQ(g().GetPixel(x1 + 1, 322), 3);
  }
  EXPECT_TRUE(g().has_clip());
  EXPECT_EQ(g().clip().x1, 424);
  EXPECT_EQ(g().clip().y2, 321);
  EXPECT_EQ(s.app().plot_showing, 0);
}

struct DbScaleCase {
  float top_db, db_span;
  std::vector<std::string> labels;  // rows 3, 6, ..., 21 from column 72
};

TEST_F(BodeDrawing, WritesTheDbScaleOfEveryView) {
  const DbScaleCase cases[] = {
      {60, 120, {"  60 dBV", "  40", "  20", "   0", " -20", " -40", " -60 dBV"}},
      {120, 120, {" 120 dBV", " 100", "  80", "  60", "  40", "  20", "   0 dBV"}},
      {0, 120, {"   0 dBV", " -20", " -40", " -60", " -80", "-100", "-120 dBV"}},
      {15, 30, {"  15 dBV", "  10", "   5", "   0", "  -5", " -10", " -15 dBV"}},
      {300, 300, {" 300 dBV", " 250", " 200", " 150", " 100", "  50", "   0 dBV"}},
  };
  for (const DbScaleCase& c : cases) {
    s.app().bode_view = {c.db_span, c.top_db};
    Draw(4);
    for (int k = 0; k < 7; ++k) {
      const std::string& want = c.labels[k];
      EXPECT_EQ(CellText(g(), 3 + 3 * k, 72, static_cast<int>(want.size())), want)
          << c.top_db << " " << c.db_span << " row " << 3 + 3 * k;
    }
  }
}

TEST_F(BodeDrawing, LabelsTheDecadesInTheirUnits) {
  const std::pair<float, std::vector<std::string>> cases[] = {
      {-1, {".0001 HZ", ".0010 HZ", ".0100 HZ", ".1000 HZ", "  1 HZ  "}},
      {2, {".1000 HZ", "  1 HZ  ", " 10 HZ  ", "100 HZ  ", "  1KHZ  "}},
      {4, {" 10 HZ  ", "100 HZ  ", "  1KHZ  ", " 10KHZ  ", "100KHZ  "}},
      {6, {"  1KHZ  ", " 10KHZ  ", "100KHZ  ", "  1MHZ  ", " 10MHZ  "}},
      {9, {"  1MHZ  ", " 10MHZ  ", "100MHZ  ", "  1GHZ  ", " 10GHZ  "}},
  };
  for (const auto& [decade, labels] : cases) {
    Draw(decade);
    for (int k = 0; k < 5; ++k) {
      EXPECT_EQ(CellText(g(), 22, 7 + 15 * k, 8), labels[k]) << "D " << decade << " k " << k;
      EXPECT_EQ(g().Overlay(22, 7 + 15 * k).fg, 11);
    }
  }
}

TEST(BodeLabels, PictureWithoutIntegerPositionsWritesNoZero) {
  EXPECT_EQ(UsingFormat(".#### HZ", 0.1f), ".1000 HZ");
  EXPECT_EQ(UsingFormat(".#### HZ", 0.0001f), ".0001 HZ");
}

TEST_F(BodeDrawing, MarksTheFilterCornersAndTheReference) {
  Draw(4);
  // F2 = 408 Hz (x ~ 272), F3 = 2452 Hz (x ~ 366), FR = 100 kHz (x = 559, 560): ticks in
  // colours 10, 14 and 11 at the bottom edge; the band 285..287 between F2 and F3.
  const auto column_of = [](float f) {
    return 79 + static_cast<int>(std::ceil(120 * (std::log10(f) - 1) - 1e-4));
  };
  const int x2 = column_of(ds().F2), x3 = column_of(ds().F3);
  EXPECT_EQ(g().GetPixel(x2, 280), 10);
  EXPECT_EQ(g().GetPixel(x3, 280), 14);
  EXPECT_EQ(g().GetPixel(559, 280), 11);
  EXPECT_EQ(g().GetPixel(560, 280), 11);
  EXPECT_EQ(g().GetPixel(x2 - 2, 280), 0);
  EXPECT_EQ(g().GetPixel(x2 - 2, 286), 0);
  for (int x = x2 + 3; x < x3 - 3; ++x) {
    if (x != 319) {
      EXPECT_EQ(g().GetPixel(x, 286), 13) << x;
    }
  }
}

TEST_F(BodeDrawing, ClosedLoopTimesNRaisesTheClosedLoopCurve) {
  // At 10 Hz the closed loop is 1 (0 dB, y = 161), or N = 100 (40 dB, y = 77).
  Draw(4);
  EXPECT_EQ(g().GetPixel(80, 161), 9);
  s.app().plot_config.ClosedLoopTimesN = 1;
  Draw(4);
  EXPECT_EQ(g().GetPixel(80, 77), 9);
  EXPECT_NE(g().GetPixel(80, 161), 9);
}

TEST(BodeStartDecade, CountsTheDigitsOfTheLoopBandwidth) {
  const std::pair<float, float> cases[] = {
      {1000, 4},     {0.5f, 1},   {0.999f, 1}, {1, 1},      {9.99f, 1},    {10, 2},
      {99999.9f, 5}, {1.0e7f, 8}, {5.0e7f, 8}, {1.5e8f, 9}, {2.0e12f, 13},
  };
  for (auto [bwt, d] : cases) EXPECT_EQ(StartDecadeFor(bwt), d) << bwt;
}

TEST(BodeStartDecade, IsRecomputedOnEveryEntry) {
  ScriptedSession s;
  SetWorkedExample(s.app().ds);
  s.app().start_decade = 7;
  s.script().Then([&](const Display&) { EXPECT_EQ(s.app().start_decade, 4.0f); });
  RunPlotScreen(s);
  // The curves begin at x = 80 with the first point, 10 Hz * 10^(1/120).
  EXPECT_EQ(CellText(s.graphics(), 22, 7, 8), " 10 HZ  ");
}

// Faults inside a drawing end in the error screen, which shows in text mode.
TEST(BodeFaults, EndInTheErrorScreenInTextMode) {
  struct Case {
    const char* what;
    void (*spoil)(App&);
    int number;
  };
  const Case cases[] = {
      {"plot background 16", [](App& a) { a.plot_config.PlotBackground = 16; }, 5},
      {"grid colour -1", [](App& a) { a.plot_config.GridColour = -1; }, 5},
      // C2 > C1: T3 > T2 leaves the damping factor without a real root.
      {"T3 > T2", [](App& a) { a.ds.C2 = a.ds.C1 * 2; }, 5},
  };
  for (const Case& c : cases) {
    ScriptedSession s;
    SetWorkedExample(s.app().ds);
    c.spoil(s.app());
    s.script().Key(key::kEnter);
    try {
      RunBodePlot(s.app());
      ADD_FAILURE() << c.what << ": no failure";
    } catch (const Failure& f) {
      EXPECT_EQ(f.number(), c.number) << c.what;
      try {
        RunErrorScreen(s.app(), f);
      } catch (const InputEnded&) {
      }
      EXPECT_FALSE(s.app().con.graphics_mode()) << c.what;
    }
  }
}

}  // namespace
}  // namespace lokr::testing
