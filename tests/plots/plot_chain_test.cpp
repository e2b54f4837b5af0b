// The plot screen reached through the whole program: a new design from the main menu,
// and an old design whose T1 < T2 leaves the plot after warning 6.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/key_code.h"
#include "plots/bode_plot.h"
#include "plots/plot_fixtures.h"
#include "support/golden_png.h"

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

// The main menu's new design with the worked example's values, up to the plot.
void EnterTheWorkedExample(ScriptedFrontEnd& script) {
  script.Key(key::kF1);
  for (const char* value : {"45", "1000", "1000000", ".796"}) script.Text(value);
  script.Key(key::kEnter);
  for (const char* value : {"1", "100", "1000000", "100000", "1500", "100000", "1000"})
    script.Text(value);
  script.Key(key::kEnter);
}

TEST(PlotChain, TheViewStaysBetweenVisitsAndTheStartDecadeIsFoundAgain) {
  ScriptedSession s;
  EnterTheWorkedExample(s.script());
  // A changed view, left on the step response; the results page, and its F4.
  s.script().Keys({key::kDown, key::kPgUp, key::kLeft, key::kTab, key::kEnter});
  s.script().Then([](const Display& d) { EXPECT_FALSE(d.graphics_mode()); }).Key(key::kF4);
  std::vector<uint8_t> shown;
  s.script().Then([&](const Display& d) {
    ASSERT_TRUE(d.graphics_mode());
    EXPECT_EQ(s.app().plot_showing, 0);
    EXPECT_EQ(s.app().start_decade, 4.0f);
    EXPECT_EQ(s.app().bode_view.db_span, 150.0f);
    EXPECT_EQ(s.app().bode_view.top_db, 150.0f);
    EXPECT_EQ(CellText(d.graphics, 3, 72, 8), " 150 dBV");
    EXPECT_EQ(CellText(d.graphics, 22, 7, 8), " 10 HZ  ");
    shown.assign(d.graphics.pixels(), d.graphics.pixels() + kGraphicsWidth * kGraphicsHeight);
  });
  s.Run();

  ScriptedSession fresh;
  SetWorkedExample(fresh.app().ds);
  fresh.app().bode_view = {150, 150};
  fresh.app().start_decade = 4;
  ASSERT_EQ(DrawBodePlot(fresh.app()), BodeOutcome::kShown);
  const GraphicsScreen& want = fresh.app().con.graphics();
  EXPECT_TRUE(shown == std::vector<uint8_t>(want.pixels(),
                                            want.pixels() + kGraphicsWidth * kGraphicsHeight));
}

TEST(PlotChain, AFailedScreenDumpShowsItsErrorThenTheResultsPage) {
  for (bool on_step_response : {false, true}) {
    ScriptedSession s;
    s.printers().FailWith(error::kOutOfPaper);
    EnterTheWorkedExample(s.script());
    if (on_step_response) s.script().Key(key::kTab);
    s.script()
        .Key(key::kShiftF1)
        .Then([&](const Display& d) {
          EXPECT_FALSE(d.graphics_mode());
          EXPECT_EQ(d.text.Text(10, 33, 12), "Error #  27 ");
          EXPECT_EQ(s.script().beeps(), 0);  // nothing was printed
        })
        .Key(key::kEnter)
        .Then([](const Display& d) {
          EXPECT_FALSE(d.graphics_mode());
          EXPECT_EQ(d.text.Text(4, 14, 20), "Loop BW  (T2,T3)  = ");
        });
    s.Run();
  }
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
