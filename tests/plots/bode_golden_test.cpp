// Golden pictures of the plot screen for the worked example.

#include <gtest/gtest.h>

#include "platform/key_code.h"
#include "plots/bode_plot.h"
#include "plots/plot_fixtures.h"
#include "support/golden_png.h"

namespace lokr::testing {
namespace {

TEST(PlotGolden, BodePlotOfTheWorkedExample) {
  ScriptedSession s;
  SetWorkedExample(s.app().ds);
  s.app().start_decade = StartDecadeFor(s.app().ds.BWT);
  ASSERT_EQ(DrawBodePlot(s.app()), BodeOutcome::kShown);
  EXPECT_TRUE(MatchesGolden(s.app().con.graphics(), "bode_worked_example"));
}

TEST(PlotGolden, StepResponseOfTheWorkedExample) {
  ScriptedSession s;
  SetWorkedExample(s.app().ds);
  s.app().start_decade = StartDecadeFor(s.app().ds.BWT);
  ASSERT_EQ(DrawBodePlot(s.app()), BodeOutcome::kShown);
  DrawStepResponse(s.app());
  EXPECT_TRUE(MatchesGolden(s.app().con.graphics(), "step_worked_example"));
}

// The view keys through the screen: one decade lower, 90 dB over the height, 0 dB on
// the bottom edge.
TEST(PlotGolden, BodePlotOfAShiftedView) {
  ScriptedSession s;
  SetWorkedExample(s.app().ds);
  s.script().Keys({key::kLeft, key::kUp, key::kPgUp});
  RunPlotScreen(s);
  EXPECT_TRUE(MatchesGolden(s.graphics(), "bode_shifted_view"));
}

}  // namespace
}  // namespace lokr::testing
