// A design's FO and PMFO belong to it: a design whose sweep meets no unity-gain point
// shows 0, never the figures of the design before it.

#include <gtest/gtest.h>

#include "platform/key_code.h"
#include "results/results_fixtures.h"
#include "support/scripted_session.h"

namespace lokr::testing {
namespace {

TEST(UnityGainPoint, AnOldDesignWithoutOneShowsNoneOfThePreviousDesign) {
  ScriptedSession s;
  // The worked example was on the results page when a refused file sent the program to
  // the main menu with it still in memory: FO 1000 Hz at 45 degrees.
  s.app().ds = WorkedExampleDesign();
  ASSERT_EQ(s.app().ds.FO, 1000);
  s.script().Key(key::kF2).Key('m');
  // The example's filter with a loop gain so low that the gain crosses unity decades
  // below the sweep.
  for (const char* v : {"12000", "3.9E-07", "1000", "6.4E-08", "1000000", ".796"})
    s.script().Text(v);
  s.script().Key('1');
  for (const char* v : {"1E-09", "100", "1000000", "100000", "1500", "100000"}) s.script().Text(v);
  // Enter closes each warning box over the plot, then leaves the plot for the results.
  for (int i = 0; i < 4; ++i) s.script().Key(key::kEnter);
  RunChainFrom(s.app(), ScreenId::kMainMenu);
  EXPECT_EQ(s.app().ds.FO, 0);
  EXPECT_EQ(s.app().ds.PMFO, 0);
  EXPECT_EQ(s.text().Text(5, 14, 33), "Loop BW @ 0 Gain  =     0.000  HZ");
  EXPECT_EQ(s.text().Text(15, 14, 33), "Phase Margin @ FO =     0.000 Deg");
}

}  // namespace
}  // namespace lokr::testing
