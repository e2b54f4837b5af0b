// The warnings the plot screen raises: the low gain margin (1), the loop gain against
// the loop bandwidth (4, 5), and the two of the performance figures (6, 7), with their
// F10 corrections and Enter.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/key_code.h"
#include "plots/bode_plot.h"
#include "plots/plot_fixtures.h"
#include "support/golden_png.h"

namespace lokr::testing {
namespace {

// A session on the worked example with one value spoiled after the synthesis, as a
// changed component or a loaded design leaves it.
class PlotWarnings : public ::testing::Test {
 protected:
  void SetUp() override { SetWorkedExample(ds()); }
  DesignState& ds() { return s.app().ds; }
  // A script step that expects the box of `code` over the plot.
  ScriptedFrontEnd& ExpectBox(int code) {
    return s.script().Then([this, code](const Display& d) {
      EXPECT_TRUE(d.graphics_mode());
      EXPECT_TRUE(WarningBoxShown(d.graphics)) << "box " << code;
      EXPECT_EQ(ds().WarningCode, code);
      boxes.push_back(code);
    });
  }
  // A script step that expects the plot's key loop, no box.
  ScriptedFrontEnd& ExpectPlot() {
    return s.script().Then([](const Display& d) {
      EXPECT_FALSE(WarningBoxShown(d.graphics));
      EXPECT_EQ(CellText(d.graphics, 23, 55, 16), "<CR> FOR RESULTS");
    });
  }
  ScriptedSession s;
  std::vector<int> boxes;
};

TEST_F(PlotWarnings, LowGainMarginF10RaisesKoTenfoldAndDrawsAgain) {
  ds().KO = 1000;  // GML about 10.9 dB
  ExpectBox(1).Key(key::kF10);
  ExpectPlot();
  EXPECT_EQ(RunPlotScreen(s), ScreenId::kEnd);
  EXPECT_EQ(boxes, std::vector<int>{1});
  EXPECT_EQ(ds().KO, 10000.0f);
  EXPECT_GT(ds().GML, 20.0f);  // the second drawing analysed the new KO
  // ... on a clear screen: nothing of the first drawing is left.
  ScriptedSession fresh;
  SetWorkedExample(fresh.app().ds);
  fresh.app().ds.KO = 10000;
  fresh.app().start_decade = StartDecadeFor(fresh.app().ds.BWT);
  ASSERT_EQ(DrawBodePlot(fresh.app()), BodeOutcome::kShown);
  const GraphicsScreen& want = fresh.app().con.graphics();
  EXPECT_TRUE(std::equal(want.pixels(), want.pixels() + kGraphicsWidth * kGraphicsHeight,
                         s.graphics().pixels()));
  EXPECT_EQ(s.app().warning_result, 0);
  EXPECT_FALSE(ds().WarningsAcknowledged);
}

// The box lies in the plot's text cells over the finished drawing; closing it brings
// back the plot as it was, pixels and texts.
TEST_F(PlotWarnings, BoxOverThePlotAndThePlotRestoredUnderIt) {
  ds().KO = 1000;
  ExpectBox(1)
      .Then([](const Display& d) {
        EXPECT_EQ(CellText(d.graphics, 10, 27, 26), "Gain Margin LO =   10.92dB");
        EXPECT_TRUE(MatchesGolden(d.graphics, "bode_warning_box"));
      })
      .Key(key::kEnter);
  ExpectPlot();
  RunPlotScreen(s);

  ScriptedSession fresh;
  SetWorkedExample(fresh.app().ds);
  fresh.app().ds.KO = 1000;
  fresh.app().ds.WarningsAcknowledged = true;
  fresh.app().start_decade = StartDecadeFor(fresh.app().ds.BWT);
  ASSERT_EQ(DrawBodePlot(fresh.app()), BodeOutcome::kShown);
  const GraphicsScreen& want = fresh.app().con.graphics();
  const GraphicsScreen& got = s.graphics();
  EXPECT_TRUE(
      std::equal(got.pixels(), got.pixels() + kGraphicsWidth * kGraphicsHeight, want.pixels()));
  for (int row = 1; row <= 25; ++row)
    EXPECT_EQ(CellText(got, row, 1, 80), CellText(want, row, 1, 80)) << row;
}

TEST_F(PlotWarnings, LowGainMarginEnterAcknowledgesAndSkipsTheLoopGainBoxes) {
  ds().KO = 1000;
  ds().KA = 0.5f;  // BWR about 0.58, which would raise warning 4
  ExpectBox(1).Key(key::kEnter);
  ExpectPlot();
  RunPlotScreen(s);
  EXPECT_EQ(boxes, std::vector<int>{1});
  EXPECT_EQ(ds().KO, 1000.0f);
  EXPECT_EQ(ds().KA, 0.5f);
  EXPECT_TRUE(ds().WarningsAcknowledged);
  EXPECT_LT(ds().BWR, 0.99f);
}

struct LoopGainCase {
  float ka;
  int code;
};

TEST_F(PlotWarnings, LoopGainF10DividesKaByBwrAndDrawsAgain) {
  for (const LoopGainCase c : {LoopGainCase{0.5f, 4}, LoopGainCase{2.0f, 5}}) {
    ScriptedSession session;
    DesignState& d = session.app().ds;
    SetWorkedExample(d);
    d.KA = c.ka;
    float bwr = 0;
    session.script()
        .Then([&](const Display& disp) {
          EXPECT_TRUE(WarningBoxShown(disp.graphics));
          EXPECT_EQ(d.WarningCode, c.code);
          bwr = d.BWR;
        })
        .Key(key::kF10)
        .Then([&](const Display&) {
          // The second drawing, with the corrected KA.
          EXPECT_EQ(d.KA, Store(Real{c.ka} / bwr));
          EXPECT_EQ(session.app().warning_result, 0);
        });
    RunPlotScreen(session);
    EXPECT_EQ(c.code == 4, bwr < 0.99f) << c.ka;
    EXPECT_EQ(c.code == 5, bwr > 1.01f) << c.ka;
    // The correction pulls FO towards the loop bandwidth.
    EXPECT_LT(std::fabs(d.FO / d.BWT - 1), std::fabs(bwr - 1) / 2) << c.ka;
  }
}

TEST_F(PlotWarnings, LoopGainEnterAcknowledgesAndKeepsKa) {
  ds().KA = 2;
  ExpectBox(5).Key(key::kEnter);
  ExpectPlot().Key(key::kUp);  // a redraw shows no box any more
  ExpectPlot();
  RunPlotScreen(s);
  EXPECT_EQ(boxes, std::vector<int>{5});
  EXPECT_EQ(ds().KA, 2.0f);
  EXPECT_TRUE(ds().WarningsAcknowledged);
}

TEST_F(PlotWarnings, EachF10CorrectsAgainUntilBwrIsWithinRange) {
  // Far too little gain: warning 7 first, then warning 4 while the correction, taken
  // at the FO of each sweep, still leaves BWR below 0.99. Each F10 divides the KA of
  // its own drawing by the BWR of that drawing.
  ds().KA = 0.05f;
  struct Box {
    int code;
    float ka, bwr;
  };
  std::vector<Box> seen;
  for (int i = 0; i < 8; ++i)
    s.script()
        .Then([&](const Display& d) {
          if (WarningBoxShown(d.graphics)) seen.push_back({ds().WarningCode, ds().KA, ds().BWR});
        })
        .Key(key::kF10);
  RunPlotScreen(s);
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(seen[0].code, 7);
  for (size_t i = 1; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].code, 4) << i;
    EXPECT_EQ(seen[i].ka, Store(Real{seen[i - 1].ka} / seen[i - 1].bwr)) << i;
    EXPECT_GT(seen[i].bwr, seen[i - 1].bwr) << i;
  }
  EXPECT_EQ(ds().KA, Store(Real{seen.back().ka} / seen.back().bwr));
  EXPECT_TRUE(ds().BWR >= 0.99f && ds().BWR <= 1.01f) << ds().BWR;
  EXPECT_FALSE(ds().WarningsAcknowledged);
}

TEST_F(PlotWarnings, AcknowledgedWarningsShowNoBoxAndChangeNothing) {
  ds().KA = 0.5f;
  ds().KO = 1000;
  ds().WarningsAcknowledged = true;
  s.app().warning_result = 1;  // left over from an earlier box
  ExpectPlot();
  RunPlotScreen(s);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(ds().KA, 0.5f);
  EXPECT_EQ(ds().KO, 1000.0f);
  EXPECT_EQ(s.app().warning_result, 0);
  EXPECT_NEAR(ds().BWR, 0.584f, 0.01f);
}

TEST(PlotWarningsByZero, NoCorrectionByARatioOfZero) {
  // FO was never found (0) and the view's sweep never meets the unity-gain window:
  // F10 in box 4 (enough loop gain for warning 7 to hold back) and in box 7 closes it
  // as Enter does.
  for (const LoopGainCase c : {LoopGainCase{1.0f, 4}, LoopGainCase{0.05f, 7}}) {
    ScriptedSession s;
    DesignState& ds = s.app().ds;
    SetWorkedExample(ds);
    ds.KA = c.ka;
    ds.FO = 0;
    ds.FP = -1;  // a stale figure
    s.app().start_decade = -1;
    std::vector<int> boxes;
    s.script()
        .Then([&](const Display& d) {
          if (WarningBoxShown(d.graphics)) boxes.push_back(ds.WarningCode);
        })
        .Key(key::kF10);
    BodeOutcome outcome = BodeOutcome::kChangeValues;
    try {
      outcome = DrawBodePlot(s.app());
    } catch (const InputEnded&) {
      ADD_FAILURE() << c.code << ": the box did not close";
    }
    EXPECT_EQ(outcome, BodeOutcome::kShown) << c.code;
    EXPECT_EQ(boxes, std::vector<int>{c.code});  // and no box 4 after box 7
    EXPECT_EQ(ds.BWR, 0.0f) << c.code;
    EXPECT_EQ(ds.KA, c.ka) << c.code;
    EXPECT_EQ(s.app().warning_result, 0) << c.code;
    EXPECT_TRUE(ds.WarningsAcknowledged) << c.code;
    EXPECT_GT(ds.FP, 0.0f) << c.code;  // the figures were completed
  }
}

TEST_F(PlotWarnings, Warning7F10DividesKaByBwrAndDrawsAgain) {
  ds().KA = 0.05f;  // K*T2 about 0.98 < 2
  float bwr = 0;
  s.script()
      .Then([&](const Display& d) {
        EXPECT_TRUE(WarningBoxShown(d.graphics));
        EXPECT_EQ(ds().WarningCode, 7);
        bwr = ds().BWR;  // FO of this sweep over BWT
      })
      .Key(key::kF10)
      .Then([&](const Display&) {
        EXPECT_EQ(ds().KA, Store(Real{0.05f} / bwr));
        EXPECT_NE(ds().WarningCode, 7);  // K*T2 is above 2 now
      });
  RunPlotScreen(s);
  EXPECT_NEAR(bwr, 0.1386f, 0.003f);
}

TEST_F(PlotWarnings, Warning7EnterAcknowledgesAndCompletesTheFigures) {
  ds().KA = 0.05f;
  ds().FP = ds().TP = ds().NBW = ds().FT = -1;  // stale figures
  ExpectBox(7).Key(key::kEnter);
  ExpectPlot();  // and no warning 4, though BWR is 0.14
  RunPlotScreen(s);
  EXPECT_EQ(boxes, std::vector<int>{7});
  EXPECT_EQ(ds().KA, 0.05f);
  EXPECT_TRUE(ds().WarningsAcknowledged);
  EXPECT_GT(ds().FP, 0.0f);
  EXPECT_GT(ds().TP, 0.0f);
  EXPECT_GT(ds().FT, 0.0f);
  EXPECT_GT(ds().NBW, 0.0f);
  EXPECT_NE(ds().GMH, 0.0f);
}

TEST_F(PlotWarnings, Warning6LeavesForChangeValuesInTextMode) {
  ds().R1 = 500;                // T1 < T2
  ExpectBox(6).Key(key::kF10);  // not accepted: the box stays
  ExpectBox(6).Key(key::kEnter);
  EXPECT_EQ(RunPlotScreen(s), ScreenId::kChangeValues);
  EXPECT_EQ(boxes, (std::vector<int>{6, 6}));
  EXPECT_FALSE(s.app().con.graphics_mode());
  EXPECT_EQ(ds().R1, 500.0f);
  EXPECT_FALSE(ds().WarningsAcknowledged);
}

TEST_F(PlotWarnings, Warning6IsSkippedWhenAcknowledged) {
  ds().R1 = 500;
  ds().WarningsAcknowledged = true;
  ExpectPlot();
  EXPECT_EQ(RunPlotScreen(s), ScreenId::kEnd);
  EXPECT_TRUE(boxes.empty());
}

}  // namespace
}  // namespace lokr::testing
