// The pop-ups: field help pages, the design summary and the warning box.

#include <gtest/gtest.h>

#include "entry_fixtures.h"
#include "screens/help_pages.h"
#include "screens/screen_kit.h"
#include "screens/warning_box.h"

namespace lokr::testing {
namespace {

// A recognisable screen under the pop-ups.
void DrawBackground(App& app) {
  app.con.SetColour(15, 3);
  app.con.Clear();
  for (int r = 1; r <= kTextRows; ++r) {
    app.con.MoveCursor(r, 1);
    app.con.Write(std::string(kTextColumns, static_cast<char>('a' + r % 26)));
  }
}

TextScreen::Page Snapshot(const TextScreen& t) {
  TextScreen::Page p{};
  for (int r = 1; r <= kTextRows; ++r)
    for (int c = 1; c <= kTextColumns; ++c) p[(r - 1) * kTextColumns + c - 1] = t.At(r, c);
  return p;
}

struct HelpCase {
  int field;
  int row, column;
  const char* first_line;
  int exit_row, exit_column;
  const char* exit_hint;
  int cursor_row, cursor_column;
};

const HelpCase kHelpPages[] = {
    {1, 15, 12, "  Recommend using 20 to 70 Degree Phase", 23, 22, " <CR> TO EXIT HELP ", 23, 70},
    {2, 15, 12, "Use BW \xF7 Fref / 50 as a general", 23, 17, " <CR> TO EXIT HELP ", 23, 50},
    {3, 15, 12, "Determine the mean KV for the VCO in use.", 23, 24, " <CR> TO EXIT HELP ", 23, 70},
    {4, 5, 22, " Various Detector KD's ", 23, 24, " <CR> TO EXIT HELP ", 23, 70},
    {5, 17, 14, "Add any required Gain between   ", 23, 15, " <CR> TO ENTER DATA ", 23, 70},
    {6, 17, 12, "Freq Division  N = VCO Fo / Fref.", 23, 19, " <CR> TO EXIT HELP ", 23, 70},
    {7, 17, 12, "Enter VCO Modulation BW in HZ.", 23, 18, " <CR> TO EXIT HELP ", 23, 50},
    {8, 17, 12, "Op-Amp OL Gain usually in the", 23, 16, " <CR> TO EXIT HELP ", 23, 50},
    {9, 17, 12, "Generally the OP-Amp 1st Pole", 23, 18, " <CR> TO EXIT HELP ", 23, 50},
    {10, 19, 15, "FR = VCO Frequency / N.", 22, 16, " <CR> TO EXIT HELP ", 23, 50},
    {11, 17, 12, "Try R2 = 1000 ohms", 23, 16, " <CR> TO EXIT HELP ", 23, 50},
    {12, 17, 12, "Use Standard Resistor,", 23, 16, " <CR> TO EXIT HELP ", 23, 50},
};

class HelpPages : public ::testing::TestWithParam<HelpCase> {};

TEST_P(HelpPages, ShowsThePageAndRestoresTheScreen) {
  const HelpCase& c = GetParam();
  ScriptedSession s;
  DrawBackground(s.app());
  const TextScreen& live = s.platform().display.text;
  const TextScreen::Page before = Snapshot(live);
  s.script().Then([&](const Display& d) {
    const TextScreen& t = d.text;
    EXPECT_EQ(t.Text(c.row, c.column, static_cast<int>(strlen(c.first_line))), c.first_line);
    EXPECT_EQ(t.Text(c.exit_row, c.exit_column, static_cast<int>(strlen(c.exit_hint))),
              c.exit_hint);
    EXPECT_EQ(t.At(c.exit_row, c.exit_column), (Cell{' ', 11, 0}));
    // Every page has its left frame in column 8; the strip from (22, 45) is blue.
    EXPECT_EQ(t.At(c.exit_row, 8).ch, 200);
    EXPECT_EQ(t.At(22, 72), (Cell{' ', 1, 1}));
    EXPECT_EQ(t.cursor_row(), c.cursor_row);
    EXPECT_EQ(t.cursor_column(), c.cursor_column);
    EXPECT_TRUE(t.cursor_visible());
  });
  s.script().Type("abc").Then([&](const Display& d) {
    // Typed characters are blue on blue.
    EXPECT_EQ(d.text.At(c.cursor_row, c.cursor_column), (Cell{'a', 1, 1}));
  });
  s.script().Key(key::kEnter);
  ASSERT_EQ(RunAlone(s, [&](App& app) { HelpDispatcher(app, c.field); }).kind, Outcome::kReturned);
  EXPECT_EQ(Snapshot(live), before);
  EXPECT_EQ(live.fg(), 15);
  EXPECT_EQ(live.bg(), 3);
}

INSTANTIATE_TEST_SUITE_P(HelpDispatcher, HelpPages, ::testing::ValuesIn(kHelpPages),
                         [](const auto& param_info) {
                           return "Field" + std::to_string(param_info.param.field);
                         });

TEST(HelpDispatcher, UnknownFieldDrawsNothingAndWaitsForEnter) {
  for (int field : {0, 13, 17}) {
    ScriptedSession s;
    DrawBackground(s.app());
    const TextScreen& live = s.platform().display.text;
    const TextScreen::Page before = Snapshot(live);
    s.script().Then([&](const Display& d) { EXPECT_EQ(Snapshot(d.text), before); });
    s.script().Key(key::kEsc).Key(key::kF1).Then(
        [&](const Display& d) { EXPECT_EQ(Snapshot(d.text), before); });
    s.script().Key(key::kEnter);
    ASSERT_EQ(RunAlone(s, [&](App& app) { HelpDispatcher(app, field); }).kind, Outcome::kReturned);
    EXPECT_EQ(Snapshot(live), before);
  }
}

TEST(HelpDispatcher, DetectorPageColours) {
  ScriptedSession s;
  s.script().Then([](const Display& d) {
    const TextScreen& t = d.text;
    EXPECT_EQ(t.At(5, 22), (Cell{' ', 12, 0}));
    EXPECT_EQ(t.At(7, 12), (Cell{'T', 11, 2}));
    EXPECT_EQ(t.At(14, 12), (Cell{'L', 14, 2}));
    EXPECT_EQ(t.At(21, 12), (Cell{'S', 0, 2}));
    EXPECT_EQ(t.Text(14, 12, 42), "Let KD = .796 for 54/74HC4046 P/F Detector");
  });
  s.script().Key(key::kEnter);
  RunAlone(s, [](App& app) { HelpDispatcher(app, 4); });
}

TEST(SummaryHelpPage, PagesForwardAndBack) {
  ScriptedSession s;
  auto page1 = [](const Display& d) {
    EXPECT_EQ(d.text.Text(5, 37, 15), " 3RD ORDER PLL ");
    EXPECT_EQ(d.text.Text(7, 18, 16), "Loop BW  (T2,T3)");
    EXPECT_EQ(d.text.Text(10, 37, 30), "without slippage. \xF7 KL*K*T2/T1");
    EXPECT_EQ(d.text.Text(23, 59, 12), " PgDn  More ");
    EXPECT_EQ(d.text.At(23, 59), (Cell{' ', 14, 0}));
  };
  auto page2 = [](const Display& d) {
    EXPECT_EQ(d.text.Text(6, 18, 18), "Noise(N,BW,FR)    ");
    EXPECT_EQ(d.text.Text(20, 18, 19), "F1 = 1/(KO*2*\xE3*T1) ");
    EXPECT_EQ(d.text.Text(22, 37, 35), "Loop Filter 2nd Pole Frequency (Hz)");
    EXPECT_EQ(d.text.Text(23, 59, 6), " PgUp ");
    EXPECT_EQ(d.text.At(23, 59), (Cell{' ', 12, 0}));
    // Page 2 is drawn in a fresh box: nothing of page 1 is left.
    EXPECT_EQ(d.text.Text(7, 18, 16), std::string(16, ' '));
  };
  s.script().Then(page1).Keys({key::kPgUp, key::kEsc, 'x'}).Then(page1);
  s.script().Key(key::kPgDn).Then(page2).Keys({key::kPgDn, key::kEsc}).Then(page2);
  s.script().Key(key::kPgUp).Then(page1).Key(key::kPgDn).Then(page2).Key(key::kEnter);
  ASSERT_EQ(RunAlone(s, SummaryHelpPage).kind, Outcome::kReturned);
  EXPECT_EQ(s.platform().display.text.fg(), 1);
  EXPECT_EQ(s.platform().display.text.bg(), 1);
}

struct WarningCase {
  const char* name;
  int code;
  float bwr;
  std::vector<int> keys;
  int result;
  int line_row, line_column;
  const char* line;
};

const WarningCase kWarnings[] = {
    {"GainMarginF10", 1, 1, {key::kEsc, key::kF10}, 1, 10, 27, "Gain Margin LO =   13.98dB"},
    {"GainMarginEnter", 1, 1, {key::kEnter}, 0, 14, 32, "F10 to Adjust KO"},
    {"PhaseMarginF10IsEnter", 3, 1, {key::kF10}, 0, 10, 26, "Phase Margin of   90.000 Deg"},
    {"LowGainF10", 4, 0.5f, {key::kF10}, 1, 10, 27, "Insufficient Loop Gain for"},
    {"LowGainF10WithoutRatio", 4, 0, {key::kF10}, 0, 14, 32, "F10 to Adjust KA"},
    {"HighGainF10", 5, 2, {key::kF10}, 1, 13, 32, "F10 to Adjust KA"},
    {"HighGainF10WithoutRatio", 5, 0, {key::kF10}, 0, 10, 28, "Excessive Loop Gain for"},
    {"T2AboveT1IgnoresF10",
     6,
     1,
     {key::kF10, key::kEsc, key::kEnter},
     0,
     12,
     31,
     "Parameters Chosen."},
    {"BandwidthF10", 7, 1.5f, {key::kF10}, 1, 11, 31, "to design Loop BW."},
    {"BandwidthF10WithoutRatio", 7, 0, {key::kF10}, 0, 10, 29, "Calculated Loop BW <>"},
};

class WarningBox : public ::testing::TestWithParam<WarningCase> {};

TEST_P(WarningBox, ClosesWithItsResultAndRestoresTheScreen) {
  const WarningCase& c = GetParam();
  ScriptedSession s;
  DrawBackground(s.app());
  s.app().ds.BWR = c.bwr;
  s.app().warning_result = 7;
  const TextScreen& live = s.platform().display.text;
  const TextScreen::Page before = Snapshot(live);
  s.script().Then([&](const Display& d) {
    const TextScreen& t = d.text;
    EXPECT_EQ(t.Text(8, 29, 21), " ***** Warning ***** ");
    EXPECT_EQ(t.At(8, 29), (Cell{' ', 12, 0}));
    EXPECT_EQ(t.Text(16, 31, 18), " <CR> to Continue ");
    EXPECT_EQ(t.At(8, 22).ch, 201);
    EXPECT_EQ(t.At(16, 58).ch, 188);
    EXPECT_EQ(t.Text(c.line_row, c.line_column, static_cast<int>(strlen(c.line))), c.line);
  });
  Script(s, c.keys);
  // A key the box is not waiting for after it has closed stays unread.
  s.script().Key('z');
  s.app().con.SaveScreen();
  int result = -1;
  ASSERT_EQ(RunAlone(s,
                     [&](App& app) {
                       result = ShowWarning(app, static_cast<Warning>(c.code), 13.979f, 90);
                     })
                .kind,
            Outcome::kReturned);
  EXPECT_EQ(result, c.result);
  EXPECT_EQ(s.app().warning_result, c.result);
  EXPECT_EQ(Snapshot(live), before);
  EXPECT_FALSE(s.script().finished());
}

INSTANTIATE_TEST_SUITE_P(ShowWarning, WarningBox, ::testing::ValuesIn(kWarnings),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(ShowWarning, DrawsOverAGraphicsPlotAndRestoresIt) {
  ScriptedSession s;
  App& app = s.app();
  app.con.SetGraphicsMode();
  GraphicsScreen& g = s.platform().display.graphics;
  g.FillRect(0, 0, 639, 349, 1);
  g.Line(0, 150, 639, 150, 14);
  const std::vector<uint8_t> before(g.pixels(), g.pixels() + kGraphicsWidth * kGraphicsHeight);
  s.script().Then([](const Display& d) {
    EXPECT_TRUE(d.graphics_mode());
    EXPECT_EQ(d.graphics.Overlay(8, 29).ch, ' ');
    EXPECT_EQ(d.graphics.Overlay(8, 30).ch, '*');
    EXPECT_EQ(d.graphics.Overlay(8, 30).fg, 12);
    EXPECT_EQ(d.graphics.Overlay(10, 27).ch, 'I');
    EXPECT_EQ(d.graphics.Overlay(8, 22).ch, 201);
    // The box's black inside covers the plot line (row 11 holds y 140..153).
    EXPECT_EQ(d.graphics.GetPixel(40 * 8, 150), 0);
  });
  s.script().Key(key::kEnter);
  app.con.SaveScreen();
  ASSERT_EQ(RunAlone(s, [](App& a) { ShowWarning(a, Warning::kLowLoopGain, 0, 0); }).kind,
            Outcome::kReturned);
  EXPECT_EQ(std::vector<uint8_t>(g.pixels(), g.pixels() + kGraphicsWidth * kGraphicsHeight),
            before);
  EXPECT_EQ(g.GetPixel(40 * 8, 150), 14);
}

}  // namespace
}  // namespace lokr::testing
