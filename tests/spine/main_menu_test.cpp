#include <gtest/gtest.h>

#include "platform/key_code.h"
#include "screens/screens.h"
#include "support/scripted_session.h"

namespace lokr {
namespace {

TEST(StartUp, SetsTheConstants) {
  ScriptedSession s;
  s.script().Then([&](const Display& d) {
    EXPECT_TRUE(d.graphics_mode());  // the title screen
    const DesignState& ds = s.app().ds;
    EXPECT_EQ(ds.PI, std::atan(1.0) * 4);
    EXPECT_EQ(ds.DegPerRad, 57.29578f);
    EXPECT_EQ(ds.KA, 1);
    EXPECT_EQ(s.app().bode_view.db_span, 120);
    EXPECT_EQ(s.app().bode_view.top_db, 60);
    EXPECT_EQ(ds.KV, 0);
    EXPECT_EQ(s.app().design_pattern, "*.LKR");
  });
  EXPECT_EQ(s.Run(), 0);
}

TEST(MainMenu, IgnoresKeysItDoesNotKnow) {
  ScriptedSession s;
  s.script().Keys({key::kF5, key::kEnter, 'a', 'Q', key::kF10});
  s.Run();
  EXPECT_TRUE(s.display().graphics_mode());
}

TEST(MainMenu, EscEndsTheProgramInTextModeWhiteOnBlack) {
  ScriptedSession s;
  s.script().Key(key::kEsc).Key('x');
  EXPECT_EQ(s.Run(), 0);
  EXPECT_FALSE(s.platform().display.graphics_mode());
  EXPECT_EQ(s.platform().display.text.At(1, 1), (Cell{' ', 15, 0}));
  EXPECT_FALSE(s.script().finished());  // nothing read after Esc
}

TEST(InputSource, ShowsThePopUp) {
  ScriptedSession s;
  s.script().Key(key::kF2);
  s.Run();
  const TextScreen& t = s.text();
  EXPECT_FALSE(s.display().graphics_mode());
  EXPECT_EQ(t.Text(8, 27, 25), " Select Manual or Select ");
  EXPECT_EQ(t.At(8, 27).fg, 10);
  EXPECT_EQ(t.Text(11, 29, 22), " Manual Entry of Data ");
  EXPECT_EQ(t.Text(13, 29, 22), " Select PreviouS File ");
  EXPECT_EQ(t.Text(16, 33, 15), " ESC Main Menu ");
  EXPECT_EQ(t.At(11, 29), (Cell{' ', 15, 3}));
  EXPECT_EQ(t.At(1, 1), (Cell{' ', 1, 1}));
}

TEST(InputSource, EscRestartsAndRereadsTheConfiguration) {
  ScriptedSession s;
  s.script().Key(key::kF2).Then([&](const Display&) {
    s.app().ds.KV = 123;
    s.WriteFile("LOKR.CFG", "1, 7, 1\r\n");
  });
  s.script().Key(key::kEsc).Then([&](const Display& d) {
    EXPECT_TRUE(d.graphics_mode());
    EXPECT_EQ(s.app().ds.KV, 0);
    EXPECT_EQ(s.app().plot_config.PlotBackground, 1);
    EXPECT_EQ(s.app().plot_config.GridColour, 7);
  });
  s.Run();
}

TEST(StartUp, MissingConfigurationShowsErrorThenTheMainMenu) {
  ScriptedSession s(/*with_config=*/false);
  s.WriteFile("LOKR.CFG", "2\r\n3\r\n0\r\n");
  s.script().Then([&](const Display& d) {
    EXPECT_FALSE(d.graphics_mode());
    EXPECT_EQ(d.text.Text(10, 33, 12), "Error #  53 ");
    EXPECT_EQ(d.text.Text(12, 22, 36), "          File not Found            ");
    EXPECT_EQ(d.text.Text(14, 28, 23), "<CR> to Restart Program");
  });
  s.script().Key(key::kEnter).Then([&](const Display& d) {
    EXPECT_TRUE(d.graphics_mode());
    EXPECT_EQ(s.app().display_config.DumpPrinterType, 3);  // shipped default kept
    EXPECT_EQ(s.app().display_config.DumpMaxX, 639);
    EXPECT_EQ(s.app().plot_config.PlotBackground, 2);  // the other file was read
    EXPECT_EQ(s.app().ds.KA, 1);
  });
  s.Run();
}

TEST(StartUp, EachFailingFileIsShownOnce) {
  ScriptedSession s(/*with_config=*/false);
  s.WriteFile("display.cfg", "0\r\n0\r\n");  // short; found regardless of case
  int error_screens = 0;
  s.script().Then([&](const Display& d) {
    EXPECT_EQ(d.text.Text(10, 33, 12), "Error #  62 ");
    ++error_screens;
  });
  s.script().Key(key::kEnter).Then([&](const Display& d) {
    EXPECT_EQ(d.text.Text(10, 33, 12), "Error #  53 ");
    ++error_screens;
  });
  s.script().Key(key::kEnter).Then([&](const Display& d) { EXPECT_TRUE(d.graphics_mode()); });
  s.Run();
  EXPECT_EQ(error_screens, 2);
}

TEST(ErrorScreen, DivisionByZeroWaitsForEnterThenTheMainMenu) {
  ScriptedSession s;
  s.script().Then([&](const Display& d) {
    EXPECT_FALSE(d.graphics_mode());
    EXPECT_EQ(d.text.Text(10, 33, 12), "Error #  11 ");
    EXPECT_EQ(d.text.Text(12, 22, 36), "          Division by Zero          ");
    EXPECT_EQ(d.text.At(12, 22).fg, 12);
  });
  s.script().Type("abc").Key(key::kEnter);
  s.platform().display.SetGraphicsMode();  // a failure during a plot
  EXPECT_EQ(RunErrorScreen(s.app(), Failure(error::kDivisionByZero)), ScreenId::kMainMenu);
  EXPECT_TRUE(s.script().finished());
}

TEST(ErrorScreen, ConfigurationValueOutOfRangeIsAnOverflow) {
  ScriptedSession s;
  s.WriteFile("DISPLAY.CFG", "3,0,3,1,1,0,0,0,99999,349\r\n");
  s.script().Then([&](const Display& d) {
    EXPECT_EQ(d.text.Text(10, 33, 11), "Error #  6 ");
    EXPECT_EQ(d.text.Text(12, 22, 36), "              Overflow              ");
  });
  s.script().Key(key::kEnter).Then([&](const Display& d) {
    EXPECT_TRUE(d.graphics_mode());
    EXPECT_EQ(s.app().display_config.DumpMaxX, 639);
  });
  s.Run();
}

struct ResumeCase {
  int number;
  ErrorResume resume;
  ScreenId next;
  bool waits_for_enter;
};

TEST(ErrorScreen, ContinuesWhereTheNumberOrTheFailureSays) {
  const ResumeCase cases[] = {
      {53, ErrorResume::kByNumber, ScreenId::kLoadDesign, false},
      {52, ErrorResume::kByNumber, ScreenId::kLoadDesign, false},
      {64, ErrorResume::kByNumber, ScreenId::kSaveDesign, false},
      {6, ErrorResume::kByNumber, ScreenId::kMainMenu, true},
      {27, ErrorResume::kByNumber, ScreenId::kMainMenu, true},
      {61, ErrorResume::kSaveScreen, ScreenId::kSaveDesign, false},
      {25, ErrorResume::kResults, ScreenId::kResults, true},
  };
  for (const auto& c : cases) {
    ScriptedSession s;
    if (c.waits_for_enter) s.script().Key(key::kEnter);
    const double start = s.clock().Seconds();
    EXPECT_EQ(RunErrorScreen(s.app(), ScreenFailure(c.number, c.resume)), c.next) << c.number;
    if (!c.waits_for_enter) {
      EXPECT_GE(s.clock().Seconds() - start, 2.0) << c.number;
    }
    EXPECT_TRUE(s.script().finished()) << c.number;
  }
}

TEST(ErrorScreen, OutOfPaperShowsNoMessage) {
  ScriptedSession s;
  s.script().Then([&](const Display& d) {
    EXPECT_EQ(d.text.Text(10, 33, 12), "Error #  27 ");
    EXPECT_EQ(d.text.RowText(12), std::string(80, ' '));
  });
  s.script().Key(key::kEnter);
  RunErrorScreen(s.app(), Failure(27));
}

}  // namespace
}  // namespace lokr
