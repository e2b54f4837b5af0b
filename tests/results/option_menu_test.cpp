/*
 * Scripted keys drive the option menu beside the results page, and the tests check where each key
 * leads, what reaches the printer and what is left on the text screen. The fixture's session
 * starts with the worked example in place, so no test goes through the entry screens. Keys and
 * checks are queued on the script first; then RunResultsScreens runs up to the first screen
 * outside results and menu, or RunChainFrom runs the whole chain with its error screen. A check
 * queued with Then is evaluated at its place between the keys.
 */
#include <gtest/gtest.h>

#include "files/design_file.h"
#include "platform/key_code.h"
#include "results/report.h"
#include "results/results_fixtures.h"
#include "screens/screens.h"
#include "support/golden_screen.h"
#include "support/scripted_session.h"

namespace lokr {
namespace {

using testing::RunChainFrom;
using testing::WorkedExampleDesign;

class OptionMenuTest : public ::testing::Test {
 protected:
  OptionMenuTest() { s_.app().ds = WorkedExampleDesign(); }
  App& app() { return s_.app(); }
  const TextScreen& screen() { return s_.platform().display.text; }
  ScriptedSession s_;
};

TEST_F(OptionMenuTest, ResultsPageWithTheMenuMatchesTheGoldenScreen) {
  // No key is queued, so the chain ends when the menu first asks for one, and the finished page
  // with its menu is what remains to compare.
  RunChainFrom(app(), ScreenId::kResults);
  EXPECT_EQ(testing::CompareWithGolden(s_.text(), "results_with_menu.txt"), "");
  EXPECT_EQ(app().plot_request, 0);
}

TEST_F(OptionMenuTest, KeysLeadToTheirScreens) {
  const struct {
    std::vector<int> keys;
    ScreenId next;
  } cases[] = {
      {{key::kF2}, ScreenId::kStartUp},
      {{key::kF3}, ScreenId::kChangeValues},
      {{key::kF4}, ScreenId::kBodePlot},
      {{key::kF6}, ScreenId::kTolerances},
      {{'Q'}, ScreenId::kEnd},
      {{'q'}, ScreenId::kEnd},
      // Keys the menu does not know change nothing.
      {{key::kF1, key::kF10, key::kEnter, key::kEsc, 'x', 'P', key::kF4}, ScreenId::kBodePlot},
  };
  // Each case gets its own session, so keys, design and printer output of one case cannot reach
  // the next. In the last case the first six keys must be swallowed, and F4 then ends the run.
  for (const auto& c : cases) {
    ScriptedSession s;
    s.app().ds = WorkedExampleDesign();
    for (int k : c.keys) s.script().Key(k);
    EXPECT_EQ(testing::RunResultsScreens(s.app()), c.next);
    EXPECT_TRUE(s.printers().bytes(1).empty());
  }
}

TEST_F(OptionMenuTest, QuitLeavesWhiteOnBlack) {
  s_.script().Key('q');
  EXPECT_EQ(testing::RunResultsScreens(app()), ScreenId::kEnd);
  EXPECT_EQ(screen().At(12, 40), (Cell{' ', 15, 0}));
}

TEST_F(OptionMenuTest, ShiftF1PrintsAndLeavesTheMenuOnScreen) {
  // With the clock fixed, the stamp in the printed report and the one in the expected text are the
  // same.
  const WallTime now{2025, 6, 1, 12, 0, 0, 0};
  s_.clock().SetNow(now);
  TextScreen before;
  s_.script()
      .Then([&](const Display& d) { before = d.text; })
      .Key(key::kShiftF1)
      .Then([&](const Display& d) {
        // RowText gives characters only, so this comparison does not cover colours.
        for (int r = 1; r <= kTextRows; ++r) EXPECT_EQ(d.text.RowText(r), before.RowText(r));
      })
      .Key(key::kF4);
  EXPECT_EQ(testing::RunResultsScreens(app()), ScreenId::kBodePlot);
  // The expected text is built after the run, because the report uses the detector heading that
  // drawing the results page leaves in the App.
  EXPECT_EQ(s_.printers().text(1), ReportText(app(), now));
}

// With plot_request set, the menu must go straight on to the plot without reading a key; none is
// scripted. T1 starts at 0, so the product of the new R1 and C1 can only come from a
// recomputation.
TEST_F(OptionMenuTest, PlotRequestRecomputesTheTimeConstantsAndDrawsNothing) {
  app().plot_request = 1;
  app().ds.R1 = 20000;
  app().ds.T1 = 0;
  app().con.SetColour(7, 0);
  app().con.Clear();
  EXPECT_EQ(RunOptionMenu(app()), ScreenId::kBodePlot);
  EXPECT_FLOAT_EQ(app().ds.T1, 20000 * app().ds.C1);
  // The menu title starts with a blank at this very cell, so the character alone could not reveal
  // a drawn menu; the colours 7 on 0 from the Clear above are the real check.
  EXPECT_EQ(screen().At(17, 57), (Cell{' ', 7, 0}));
}

TEST_F(OptionMenuTest, HelpOpensAndTheScreenComesBack) {
  TextScreen before;
  s_.script()
      .Then([&](const Display& d) { before = d.text; })
      .Key('h')
      .Then([&](const Display& d) {
        // The title is looked for on every row, so the help text may move without breaking the
        // test.
        bool found = false;
        for (int r = 1; r <= kTextRows; ++r)
          found = found || d.text.RowText(r).find("3RD ORDER PLL") != std::string::npos;
        EXPECT_TRUE(found);
      })
      .Key(key::kEnter)
      .Then([&](const Display& d) {
        for (int r = 1; r <= kTextRows; ++r) EXPECT_EQ(d.text.RowText(r), before.RowText(r));
      })
      .Key('H')
      .Key(key::kEnter)
      .Key(key::kF3);
  // F3 reaches the menu only if Enter has closed the help opened by the capital H as well.
  EXPECT_EQ(testing::RunResultsScreens(app()), ScreenId::kChangeValues);
}

TEST_F(OptionMenuTest, PrinterFailureShowsTheErrorThenTheResultsPage) {
  s_.printers().FailWith(error::kOutOfPaper);
  s_.script()
      .Key(key::kShiftF1)
      .Then([&](const Display& d) {
        EXPECT_EQ(d.text.Text(10, 33, 12), "Error #  27 ");
        EXPECT_EQ(d.text.Text(14, 28, 23), "<CR> to Restart Program");
      })
      .Key(key::kEnter);
  // The whole chain is needed here, since it is the chain that shows the error screen and then
  // goes on from it.
  RunChainFrom(app(), ScreenId::kResults);
  EXPECT_EQ(s_.text().Text(4, 14, 20), "Loop BW  (T2,T3)  = ");
  EXPECT_EQ(s_.text().Text(17, 57, 15), " Select Option ");
  EXPECT_EQ(app().ds.R2, 1000);  // the design is still there
}

TEST_F(OptionMenuTest, SaveRestoresTheScreenAndReadsKeysAgain) {
  // The name is typed in small letters and without an extension; the message and the file on disk
  // must both read FILTER1.LKR.
  testing::ScreenRecorder shown(s_);
  TextScreen before;
  s_.script()
      .Then([&](const Display& d) { before = d.text; })
      .Key(key::kF5)
      .Then([&](const Display& d) {
        EXPECT_EQ(d.text.Text(20, 19, 42), "Enter New Design File Name  (.LKR assumed)");
      })
      .Text("filter1")
      .Then([&](const Display& d) {
        for (int r = 1; r <= kTextRows; ++r) EXPECT_EQ(d.text.RowText(r), before.RowText(r));
      })
      .Key(key::kF4);
  EXPECT_EQ(testing::RunResultsScreens(app()), ScreenId::kBodePlot);
  EXPECT_TRUE(shown.Showed(12, 35, "FILTER1.LKR"));
  EXPECT_TRUE(shown.Showed(14, 30, "Design File Created"));
  EXPECT_TRUE(std::filesystem::is_regular_file(s_.folder() / "FILTER1.LKR"));
}

TEST_F(OptionMenuTest, SaveWithoutANameShowsTheResultsAgain) {
  testing::ScreenRecorder shown(s_);
  s_.script().Key(key::kF5).Key(key::kEnter).Then([&](const Display& d) {
    EXPECT_EQ(d.text.Text(17, 57, 15), " Select Option ");
    EXPECT_EQ(d.text.Text(4, 14, 20), "Loop BW  (T2,T3)  = ");
  });
  RunChainFrom(app(), ScreenId::kResults);
  EXPECT_TRUE(shown.Showed(12, 33, "No File Saved!"));
  // Had the chain ended early, the queued checks would not have run and the test would pass
  // without them; finished() rules that out.
  EXPECT_TRUE(s_.script().finished());
}

TEST_F(OptionMenuTest, FailedSaveShowsItsErrorThenTheSaveScreenAgain) {
  // A folder where the file should be: the save cannot replace it.
  std::filesystem::create_directory(s_.folder() / "BUSY.LKR");
  testing::ScreenRecorder shown(s_);
  TextScreen before;
  s_.script()
      .Then([&](const Display& d) { before = d.text; })
      .Key(key::kF5)
      .Text("busy")
      .Then([&](const Display& d) {
        EXPECT_EQ(d.text.Text(20, 19, 42), "Enter New Design File Name  (.LKR assumed)");
      })
      .Text("FREE")
      .Then([&](const Display& d) {
        // The screen compared with was taken before F5, so the picture to restore has to survive
        // the failed attempt and the error screen in between.
        for (int r = 1; r <= kTextRows; ++r) EXPECT_EQ(d.text.RowText(r), before.RowText(r));
      })
      .Key('Q');
  RunChainFrom(app(), ScreenId::kResults);
  // The script has no check while this error is up, so the recorder's copies are searched after
  // the run.
  EXPECT_TRUE(shown.Showed(10, 33, "Error #  75 "));
  EXPECT_TRUE(shown.Showed(12, 22, "       Path/File Access Error       "));
  EXPECT_TRUE(shown.Showed(14, 30, "Design File Created"));
  EXPECT_TRUE(std::filesystem::is_regular_file(s_.folder() / "FREE.LKR"));
  EXPECT_TRUE(std::filesystem::is_directory(s_.folder() / "BUSY.LKR"));
  EXPECT_TRUE(s_.script().finished());
}

TEST_F(OptionMenuTest, BadNameOnSaveReturnsToTheSaveScreen) {
  // The eleven-letter name is refused with error 64, and the program returns to the save screen
  // rather than the results. Enter there means no name, which gives the "No File Saved!" message
  // and then the menu.
  testing::ScreenRecorder shown(s_);
  s_.script()
      .Key(key::kF5)
      .Text("toolongname")
      .Then([&](const Display& d) { EXPECT_EQ(d.text.Text(21, 29, 22), "<CR> to exit Save File"); })
      .Key(key::kEnter)
      .Then([&](const Display& d) { EXPECT_EQ(d.text.Text(17, 57, 15), " Select Option "); });
  RunChainFrom(app(), ScreenId::kResults);
  EXPECT_TRUE(shown.Showed(10, 33, "Error #  64 "));
  EXPECT_TRUE(shown.Showed(12, 22, "         No Name Specified          "));
  EXPECT_TRUE(shown.Showed(12, 33, "No File Saved!"));
  EXPECT_TRUE(s_.script().finished());
  EXPECT_FALSE(std::filesystem::exists(s_.folder() / "TOOLONGNAME.LKR"));
}

}  // namespace
}  // namespace lokr
