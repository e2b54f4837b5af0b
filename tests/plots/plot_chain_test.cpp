// The plot screen reached through the whole program: a new design from the main menu,
// and an old design whose T1 < T2 leaves the plot after warning 6.

#include <gtest/gtest.h>

#include "circuits/golden_png.h"
#include "platform/key_code.h"
#include "plots/plot_fixtures.h"

namespace lokr::testing {
namespace {

TEST(PlotChain, NewDesignOfTheWorkedExampleDrawsItsGoldenPicture) {
  ScriptedSession s;
  s.script().Key(key::kF1);
  for (const char* value : {"45", "1000", "1000000", ".796"}) s.script().Text(value);
  s.script().Key(key::kEnter);  // the default detector type
  for (const char* value : {"1", "100", "1000000", "100000", "1500", "100000"})
    s.script().Text(value);
  s.script().Text("1000");  // R2
  s.script().Key(key::kEnter).Then([&](const Display& d) {
    // The component screen's Enter: the plot of the worked example, no warning.
    ASSERT_TRUE(d.graphics_mode());
    EXPECT_FALSE(WarningBoxShown(d.graphics));
    EXPECT_EQ(s.app().start_decade, 4.0f);
    EXPECT_EQ(s.app().ds.FO, 1000.0f);
    EXPECT_TRUE(MatchesGolden(d.graphics, "bode_worked_example"));
  });
  s.Run();
}

TEST(PlotChain, OldDesignWithT1BelowT2LeavesThePlotAfterWarning6) {
  ScriptedSession s;
  s.script().Key(key::kF2).Key('m');
  for (const char* value : {"500", "3.9E-07", "1000", "6.4E-08", "1000000", ".796"})
    s.script().Text(value);
  s.script().Key('1');  // detector type
  for (const char* value : {"1", "100", "1000000", "100000", "1500", "100000"})
    s.script().Text(value);
  s.script()
      .Then([&](const Display& d) {
        ASSERT_TRUE(d.graphics_mode());
        EXPECT_TRUE(WarningBoxShown(d.graphics));
        EXPECT_EQ(s.app().ds.WarningCode, 6);
      })
      .Key(key::kF10)  // not accepted by this box
      .Then([&](const Display& d) { EXPECT_TRUE(WarningBoxShown(d.graphics)); })
      .Key(key::kEnter)
      .Then([&](const Display& d) {
        // The plot's key loop is not reached: the chain went on past the box.
        EXPECT_FALSE(d.graphics_mode() && CellText(d.graphics, 23, 55, 16) == "<CR> FOR RESULTS");
        EXPECT_EQ(s.app().ds.R1, 500.0f);
      });
  s.Run();
}

}  // namespace
}  // namespace lokr::testing
