// The new design's parameter entry, driven from the main menu.

#include <gtest/gtest.h>

#include "core/checked_math.h"
#include "entry_fixtures.h"
#include "text/number_format.h"

namespace lokr::testing {
namespace {

const char* const kPrompts[] = {
    "Enter Desired Phase Margin in Degrees ",    "Enter Loop BandWidth (BW) in Hz ",
    "Enter VCO Tuning Sensitivity (KV) HZ/Volt", "Enter Detector Constant (KD) in Volt/Rad ",
    "Enter Optional DC Gain (KA) as Ratio",      "Enter any Frequency Division Ratio (N) ",
    "Enter VCO Modulation BW (BV) in HZ     ",   "Enter OP Amp DC Open Loop Gain (KO)    ",
    "Enter OP Amp 1st Pole Freq. (BO) in HZ ",   "Enter Reference Frequency (FR) in HZ   ",
};

std::string Prompt(const TextScreen& t, int field) {
  return t.Text(7 + field, 12, static_cast<int>(strlen(kPrompts[field - 1])));
}

// Only the prompts up to `last` are on the screen.
void ExpectPromptsUpTo(const TextScreen& t, int last) {
  for (int field = 1; field <= 10; ++field) {
    if (field <= last)
      EXPECT_EQ(Prompt(t, field), kPrompts[field - 1]) << field;
    else
      EXPECT_EQ(t.Text(7 + field, 7, 67), std::string(67, ' ')) << field;
  }
}

TEST(ParameterEntry, DrawsTheFrameAndTheFirstPrompt) {
  ScriptedSession s;
  s.script().Key(key::kF1);
  s.Run();
  const TextScreen& t = s.text();
  EXPECT_EQ(t.Text(5, 27, 25), " INPUT DESIGN PARAMETERS ");
  EXPECT_EQ(t.At(5, 27), (Cell{' ', 14, 0}));
  EXPECT_EQ(t.Text(19, 10, 20), " Restart Data Entry ");
  EXPECT_EQ(t.Text(19, 34, 19), " F1 for Test Value ");
  EXPECT_EQ(t.Text(19, 58, 13), " HELP Screen ");
  EXPECT_EQ(t.At(19, 38).fg, 9);
  EXPECT_EQ(t.At(8, 12), (Cell{'E', 0, 3}));
  EXPECT_EQ(t.At(1, 1), (Cell{' ', 1, 1}));
  ExpectPromptsUpTo(t, 1);
  EXPECT_TRUE(t.cursor_visible());
}

TEST(ParameterEntry, SampleValuesOnEveryField) {
  ScriptedSession s;
  ScriptSampleParameters(s);
  s.script().Then([&](const Display& d) {
    const DesignState& ds = s.app().ds;
    EXPECT_EQ(ds.PM, 45);
    EXPECT_EQ(ds.PMR, Store(Div(45, ds.DegPerRad)));
    EXPECT_EQ(ds.BW, 1000);
    EXPECT_EQ(ds.BWT, 1000);
    EXPECT_EQ(ds.WC, Store(Real{1000} * ds.PI * 2));
    EXPECT_EQ(ds.KV, Store(Real{5000000} * 2 * ds.PI));
    EXPECT_NEAR(ds.KV, 3.14159265e7, 4);
    EXPECT_EQ(ds.KD, 0.2f);
    EXPECT_EQ(ds.DetectorType, 1);
    EXPECT_EQ(ds.KA, 1);
    EXPECT_EQ(ds.N, 100);
    EXPECT_EQ(ds.BV, 1000000);
    EXPECT_EQ(ds.KO, 100000);
    EXPECT_EQ(ds.BO, 1500);
    EXPECT_EQ(ds.FR, 50000);
    // The synthesis has run and the phase-margin screen asks for R2.
    EXPECT_GT(ds.T1, 0);
    EXPECT_EQ(ds.FO, 1000);
    EXPECT_EQ(ds.PMFO, ds.PMBW);
    EXPECT_EQ(d.text.Text(14, 20, 35), "Select standard value for R2 (Ohms)");
  });
  s.Run();
}

TEST(ParameterEntry, EveryPromptAppearsAfterThePreviousValue) {
  ScriptedSession s;
  s.script().Key(key::kF1);
  for (int field = 1; field <= 4; ++field) {
    s.script().Then([&, field](const Display& d) {
      ExpectPromptsUpTo(d.text, field);
      EXPECT_EQ(s.app().entry.field, field);
      EXPECT_EQ(d.text.cursor_row(), 7 + field);
    });
    Script(s, kSample);
  }
  s.script().Key(key::kEnter);
  for (int field = 5; field <= 10; ++field) {
    s.script().Then([&, field](const Display& d) { ExpectPromptsUpTo(d.text, field); });
    Script(s, kSample);
  }
  s.Run();
}

struct PhaseMarginCase {
  const char* typed;
  int close_key;
  bool accepted;
  const char* shown;  // the warning's first line when refused
};

class PhaseMarginRange : public ::testing::TestWithParam<PhaseMarginCase> {};

TEST_P(PhaseMarginRange, RefusedOutsideTheUsableRange) {
  const PhaseMarginCase& c = GetParam();
  ScriptedSession s;
  s.script().Key(key::kF1).Text(c.typed).Then([&](const Display& d) {
    if (c.accepted) {
      ExpectPromptsUpTo(d.text, 2);
      return;
    }
    EXPECT_EQ(d.text.Text(8, 29, 21), " ***** Warning ***** ");
    EXPECT_EQ(d.text.Text(10, 26, 28), c.shown);
    EXPECT_EQ(d.text.Text(12, 24, 32), "is outside of the useable range.");
    EXPECT_EQ(d.text.Text(14, 26, 31), "Limited to .03 - 89.97 Degrees.");
    EXPECT_EQ(d.text.Text(16, 31, 18), " <CR> to Continue ");
  });
  if (!c.accepted) {
    // Keys other than Enter and F10 leave the box open.
    s.script().Keys({key::kEsc, 'x'}).Then([](const Display& d) {
      EXPECT_EQ(d.text.Text(8, 29, 21), " ***** Warning ***** ");
    });
    s.script().Key(c.close_key).Then([&](const Display& d) {
      // The entry starts again from a cleared screen.
      ExpectPromptsUpTo(d.text, 1);
      EXPECT_EQ(d.text.Text(8, 60, 14), std::string(14, ' '));
      EXPECT_EQ(d.text.Text(5, 27, 25), " INPUT DESIGN PARAMETERS ");
      EXPECT_EQ(s.app().warning_result, 0);
      EXPECT_EQ(d.text.cursor_row(), 8);
    });
    s.script().Text("45").Then([](const Display& d) { ExpectPromptsUpTo(d.text, 2); });
  }
  s.Run();
}

INSTANTIATE_TEST_SUITE_P(
    ParameterEntry, PhaseMarginRange,
    ::testing::Values(PhaseMarginCase{"90", key::kEnter, false, "Phase Margin of   90.000 Deg"},
                      PhaseMarginCase{"0.02", key::kEnter, false, "Phase Margin of    0.020 Deg"},
                      PhaseMarginCase{"90", key::kF10, false, "Phase Margin of   90.000 Deg"},
                      PhaseMarginCase{"89.97", 0, true, nullptr},
                      PhaseMarginCase{"0.03", 0, true, nullptr}));

TEST(ParameterEntry, DetectorPopUpChoosesAndRestoresTheScreen) {
  ScriptedSession s;
  TextScreen::Page before{};
  s.script().Key(key::kF1);
  for (int field = 1; field <= 3; ++field) Script(s, kSample);
  s.script().Key(key::kF1).Then([&](const Display& d) {
    before = {};
    for (int r = 1; r <= kTextRows; ++r)
      for (int c = 1; c <= kTextColumns; ++c)
        before[(r - 1) * kTextColumns + c - 1] = d.text.At(r, c);
  });
  s.script().Key(key::kEnter).Then([](const Display& d) {
    const TextScreen& t = d.text;
    EXPECT_EQ(t.Text(8, 29, 22), " Select Detector Type ");
    EXPECT_EQ(t.Text(10, 25, 19), "1 Analog (Sinewave)");
    EXPECT_EQ(t.Text(13, 25, 31), "4 EX-OR (Equiv Analog Sinewave)");
    EXPECT_EQ(t.Text(15, 25, 26), "6 Tri-State  Flip Flop P/F");
    EXPECT_EQ(t.Text(16, 31, 18), " <CR> for Default ");
    EXPECT_EQ(t.At(12, 55), (Cell{' ', 2, 2}));
    EXPECT_EQ(t.At(10, 25), (Cell{'1', 15, 2}));
  });
  // Esc and other keys are ignored while the pop-up is shown.
  s.script().Keys({key::kEsc, '7', '0', 'R'}).Then([](const Display& d) {
    EXPECT_EQ(d.text.Text(8, 29, 22), " Select Detector Type ");
  });
  s.script().Key('3').Then([&](const Display& d) {
    EXPECT_EQ(s.app().ds.DetectorType, 3);
    for (int r = 1; r <= kTextRows; ++r) {
      if (r == 12) continue;  // the next prompt
      for (int c = 1; c <= kTextColumns; ++c)
        EXPECT_EQ(d.text.At(r, c), before[(r - 1) * kTextColumns + c - 1]) << r << "," << c;
    }
    ExpectPromptsUpTo(d.text, 5);
  });
  s.Run();
}

TEST(ParameterEntry, EscGoesToTheMainMenuKeepingTheValues) {
  ScriptedSession s;
  s.script().Key(key::kF1);
  for (int field = 1; field <= 4; ++field) Script(s, kSample);
  s.script().Key('2');
  for (int field = 5; field <= 6; ++field) Script(s, kSample);
  s.script().Key('7').Key(key::kEsc).Then([&](const Display& d) {
    EXPECT_TRUE(d.graphics_mode());
    EXPECT_FALSE(d.text.cursor_visible());
    EXPECT_EQ(s.app().ds.PM, 45);
    EXPECT_EQ(s.app().ds.DetectorType, 2);
    EXPECT_EQ(s.app().ds.N, 100);
    EXPECT_EQ(s.app().ds.BV, 0);
  });
  s.Run();
}

TEST(ParameterEntry, RRestartsFromTheFirstField) {
  ScriptedSession s;
  s.script().Key(key::kF1);
  for (int field = 1; field <= 4; ++field) Script(s, kSample);
  s.script().Key(key::kEnter);
  for (int field = 5; field <= 9; ++field) Script(s, kSample);
  s.script().Key('r').Then([&](const Display& d) {
    ExpectPromptsUpTo(d.text, 1);
    EXPECT_EQ(s.app().entry.field, 1);
    EXPECT_EQ(s.app().ds.BO, 1500);  // kept until typed again
  });
  s.Run();
}

TEST(ParameterEntry, NBelowOneIsRefused) {
  ScriptedSession s;
  s.script().Key(key::kF1);
  for (int field = 1; field <= 4; ++field) Script(s, kSample);
  s.script().Key(key::kEnter);
  Script(s, kSample);
  s.script().Text(".5").Then([&](const Display& d) {
    EXPECT_EQ(s.script().beeps(), 1);
    ExpectPromptsUpTo(d.text, 6);
  });
  s.script().Text("2").Then([&](const Display& d) {
    EXPECT_EQ(s.app().ds.N, 2);
    ExpectPromptsUpTo(d.text, 7);
  });
  s.Run();
}

TEST(ParameterEntry, OverflowingValueShowsTheErrorThenTheMainMenu) {
  ScriptedSession s;
  s.script().Key(key::kF1).Type("1E40").Then([](const Display& d) {
    EXPECT_FALSE(d.graphics_mode());
    EXPECT_EQ(d.text.Text(10, 33, 11), "Error #  6 ");
    EXPECT_EQ(d.text.Text(12, 22, 36), "              Overflow              ");
    EXPECT_EQ(d.text.Text(14, 28, 23), "<CR> to Restart Program");
  });
  s.script().Key(key::kEnter).Then([](const Display& d) { EXPECT_TRUE(d.graphics_mode()); });
  s.script().Key(key::kF1).Then([](const Display& d) { ExpectPromptsUpTo(d.text, 1); });
  s.Run();
}

TEST(ParameterEntry, LongAndControlInputStaysInItsField) {
  ScriptedSession s;
  s.script().Key(key::kF1).Type("\x01\x02\x07\t\n\x0b\x0c\x1a\x7f\xff");
  s.script().Type(std::string(200, '9')).Then([](const Display& d) {
    EXPECT_EQ(d.text.Text(8, 60, 21), std::string(21, '9'));
    EXPECT_EQ(d.text.Text(8, 12, 38), kPrompts[0]);
    EXPECT_EQ(d.text.Text(9, 6, 69), std::string(69, ' '));
    EXPECT_EQ(d.text.At(9, 80), (Cell{' ', 1, 1}));
  });
  // Far outside the usable range: the warning shows the number and the entry restarts.
  s.script().Key(key::kEnter).Then([](const Display& d) {
    EXPECT_EQ(d.text.Text(10, 26, 16), "Phase Margin of ");
    EXPECT_EQ(d.text.At(10, 42).ch, '%');
  });
  s.script().Key(key::kEnter).Then([](const Display& d) { ExpectPromptsUpTo(d.text, 1); });
  s.Run();
}

}  // namespace
}  // namespace lokr::testing
