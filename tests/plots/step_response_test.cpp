// The step-response page: frame, legends, the two curves in the three damping cases
// and the figures' pictures.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "plots/bode_plot.h"
#include "plots/plot_fixtures.h"

namespace lokr::testing {
namespace {

// A loop with WN = 1000 rad/s and the damping factor given.
DesignState LoopWithDamping(float df) {
  DesignState ds;
  ResetDesignState(ds);
  ds.K = 1000;
  ds.T1 = 0.001f;
  ds.DF = df;
  ds.TL = 0.001f;
  return ds;
}

int Row(float value) { return static_cast<int>(std::nearbyint(value)); }

TEST(StepResponse, CurvesStartAtZeroAndAtOneRadian) {
  for (float df : {0.707f, 1.0f, 2.5f}) {
    const DesignState ds = LoopWithDamping(df);
    const StepResponsePoint p = StepResponseAt(ds, 1);
    EXPECT_EQ(p.frequency_step, 0.0f) << df;
    EXPECT_NEAR(p.phase_step, 57.2958f, 1e-3f) << df;
    // Both settle back to 0 within ten units of WN*t (the overdamped one slowly).
    const StepResponsePoint end = StepResponseAt(ds, 481);
    EXPECT_LT(std::fabs(end.frequency_step), df > 2 ? 12.0f : 0.5f) << df;
    EXPECT_LT(std::fabs(end.phase_step), df > 2 ? 4.0f : 0.5f) << df;
  }
}

TEST(StepResponse, UnderAndOverDampedCurvesApproachTheCriticalOne) {
  const DesignState critical = LoopWithDamping(1);
  for (float df : {0.9999f, 1.0001f}) {
    const DesignState near = LoopWithDamping(df);
    for (int i = 1; i <= 481; i += 16) {
      const StepResponsePoint a = StepResponseAt(near, i), b = StepResponseAt(critical, i);
      EXPECT_NEAR(a.frequency_step, b.frequency_step, 0.05f) << df << " " << i;
      EXPECT_NEAR(a.phase_step, b.phase_step, 0.05f) << df << " " << i;
    }
  }
  // The critically damped curve: WN*t * e^-(WN*t), peaking at 1/e at WN*t = 1.
  EXPECT_NEAR(StepResponseAt(critical, 49).frequency_step, 57.2958f / std::exp(1.0f), 1e-3f);
  EXPECT_NEAR(StepResponseAt(critical, 49).phase_step, 0.0f, 1e-4f);
}

TEST(StepResponse, HeavyDampingHoldsTheHyperbolicArgument) {
  // s * WN * t passes 88 from WN*t of about 4.4: the argument is held, nothing fails.
  const DesignState ds = LoopWithDamping(20);
  for (int i = 1; i <= 481; ++i) {
    const StepResponsePoint p = StepResponseAt(ds, i);
    EXPECT_TRUE(std::isfinite(p.frequency_step) && std::isfinite(p.phase_step)) << i;
  }
}

class StepPage : public ::testing::Test {
 protected:
  void Draw(float df, float tl) {
    DesignState& ds = s.app().ds;
    ds.K = 1000;
    ds.T1 = 0.001f;
    ds.DF = df;
    ds.TL = tl;
    DrawStepResponse(s.app());
  }
  const GraphicsScreen& g() { return s.app().con.graphics(); }
  ScriptedSession s;
};

TEST_F(StepPage, DrawsFrameGridCurvesAndLegends) {
  s.app().plot_config.PlotBackground = 1;
  s.app().plot_config.GridColour = 8;
  Draw(0.707f, 0.001f);
  EXPECT_EQ(s.app().plot_showing, 1);
  for (auto [x, y] : {std::pair{83, 34}, std::pair{565, 288}, std::pair{83, 150}})
    EXPECT_EQ(g().GetPixel(x, y), 7) << x << "," << y;
  // Zero line, and the first points of both curves: y = 202 and 202 - 57.3*6283/3010.
  EXPECT_EQ(g().GetPixel(300, 203), 12);
  EXPECT_EQ(g().GetPixel(84, 202), 14);
  EXPECT_EQ(g().GetPixel(84, Row(202 - 57.29578f * 6283 / 3010)), 10);
  // Grid: vertical lines every 48 pixels, horizontal every 21, every fourth pixel lit.
  EXPECT_EQ(g().GetPixel(132, 38), 8);
  EXPECT_EQ(g().GetPixel(132, 37), 1);
  EXPECT_EQ(g().GetPixel(516, 62), 8);  // rows 42..55 hold the title text
  EXPECT_EQ(g().GetPixel(87, 56), 8);
  EXPECT_EQ(g().GetPixel(88, 56), 1);
  EXPECT_EQ(g().GetPixel(563, 266), 8);
  // The figures' box inside the plot is black with a colour-3 border.
  EXPECT_EQ(g().GetPixel(359, 80), 3);
  EXPECT_EQ(g().GetPixel(541, 80), 3);
  EXPECT_EQ(g().GetPixel(361, 97), 0);
  EXPECT_EQ(g().clip().x1, 424);

  EXPECT_EQ(CellText(g(), 2, 14, 17), "LOKR Version 2.00");
  EXPECT_EQ(CellText(g(), 2, 54, 15), "\xF7 STEP RESPONSE");
  EXPECT_EQ(CellText(g(), 13, 1, 6),
            "\xE9"
            "e(T)/");
  EXPECT_EQ(CellText(g(), 14, 1, 5),
            "\x7F"
            "W/Wn");
  EXPECT_EQ(CellText(g(), 13, 73, 8),
            "\xE9"
            "e(T)/\x7F\xE9");
  EXPECT_EQ(CellText(g(), 21, 7, 3), "-.4");
  EXPECT_EQ(g().Overlay(21, 7).fg, 14);
  EXPECT_EQ(CellText(g(), 9, 73, 3), " .8");
  EXPECT_EQ(g().Overlay(9, 74).fg, 10);
  EXPECT_EQ(CellText(g(), 22, 1, 72),
            "\x18"
            "F1       0           2           4           6           8           10");
  EXPECT_EQ(CellText(g(), 23, 1, 9), "SCRN DUMP");
  EXPECT_EQ(CellText(g(), 6, 47, 17), "Damping \xF7   0.707");
}

TEST_F(StepPage, WritesTheLockInTimeInItsUnit) {
  const std::pair<float, std::string> cases[] = {
      {0.0005f, "     TL = 500.000 uS"}, {0.25f, "     TL = 250.000 mS"},
      {2, "     TL =   2.000  S"},       {0.001f, "     TL =   1.000 mS"},
      {1, "     TL =   1.000  S"},       {0.000265109f, "     TL = 265.109 uS"},
  };
  for (const auto& [tl, text] : cases) {
    Draw(0.5f, tl);
    EXPECT_EQ(CellText(g(), 7, 47, 20), text) << tl;
  }
}

}  // namespace
}  // namespace lokr::testing
