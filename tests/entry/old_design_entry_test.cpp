// The old-design entry, from the input-source pop-up.

#include <gtest/gtest.h>

#include "core/checked_math.h"
#include "entry_fixtures.h"

namespace lokr::testing {
namespace {

// Starts from the main menu: F2 brings up the input-source pop-up and 'm' picks the entry by hand.
// Neither key needs an Enter.
void OpenOldDesign(ScriptedSession& s) { s.script().Key(key::kF2).Key('m'); }

// The four components of the example.
void TypeComponents(ScriptedSession& s) {
  // Text ends its field and moves on to the next, whereas Type leaves the field open. The order is
  // that of the prompts: R1, C1, R2, C2.
  s.script().Text("12000").Text("3.9E-07").Text("1000").Text("6.4E-08");
}

// With no keys left after the pop-up, Run stops at the first prompt. Row 8 is still blank because
// a prompt is drawn when its field is reached.
TEST(OldDesignEntry, DrawsItsBoxAndTheFirstPrompt) {
  ScriptedSession s;
  OpenOldDesign(s);
  s.Run();
  const TextScreen& t = s.text();
  EXPECT_EQ(t.Text(5, 25, 29), " Enter Values for Old Design ");
  EXPECT_EQ(t.Text(21, 33, 15), " ESC Main Menu ");
  EXPECT_EQ(t.At(5, 8).ch, 201);
  EXPECT_EQ(t.At(21, 72).ch, 188);
  EXPECT_EQ(t.Text(7, 15, 15), "Enter R1 (Ohms)");
  EXPECT_EQ(t.Text(8, 15, 17), std::string(17, ' '));
  EXPECT_EQ(t.At(1, 1), (Cell{' ', 1, 1}));
  // Mode 1 makes the line editor ignore F1 and R, and target 1 sends Esc to the main menu.
  EXPECT_EQ(s.app().entry.mode, 1);
  EXPECT_EQ(s.app().entry.esc_target, 1);
}

TEST(OldDesignEntry, ComponentsGiveTheTimeConstantsAndBandwidth) {
  ScriptedSession s;
  OpenOldDesign(s);
  TypeComponents(s);
  s.script().Then([&](const Display& d) {
    const DesignState& ds = s.app().ds;
    EXPECT_EQ(ds.R1, 12000);
    EXPECT_EQ(ds.C1, 3.9E-07f);
    EXPECT_EQ(ds.R2, 1000);
    EXPECT_EQ(ds.C2, 6.4E-08f);
    // Worked from the typed values: T1 is 12000 * 3.9E-07 = 0.00468, T2 is 1000 * 3.9E-07 =
    // 0.00039 and T3 is 1000 * 6.4E-08 = 0.000064. The bandwidth 1 / (2 * PI * sqrt(T2 * T3)) then
    // comes to about 1007.4. The tolerances allow for single precision.
    EXPECT_NEAR(ds.T1, 0.00468, 1e-9);
    EXPECT_NEAR(ds.T2, 0.00039, 1e-10);
    EXPECT_NEAR(ds.T3, 0.000064, 1e-11);
    // Unlike the checks with a tolerance, this wants the exact stored float, so the product has to
    // be formed in Real and rounded once by Store.
    EXPECT_EQ(ds.T1, Store(Real{ds.R1} * ds.C1));
    EXPECT_NEAR(ds.BW, 1007.0, 0.5);
    EXPECT_EQ(ds.BWT, ds.BW);
    EXPECT_EQ(ds.BW, Store(Div(Div(1, Sqrt(Real{ds.T2} * ds.T3)), ds.PI * 2)));
    EXPECT_EQ(d.text.Text(7, 38, 5), "12000");
    EXPECT_EQ(d.text.Text(8, 38, 7), "3.9E-07");
    EXPECT_EQ(d.text.Text(11, 15, 39), "Enter VCO Tuning Sensitivity KV HZ/Volt");
    // From KV on the values are typed at column 56; the four components before it start at column
    // 38.
    EXPECT_EQ(d.text.cursor_column(), 56);
  });
  s.Run();
}

TEST(OldDesignEntry, AllValuesAndTheDetectorTypeThenTheBodePlot) {
  ScriptedSession s;
  OpenOldDesign(s);
  TypeComponents(s);
  s.script().Text("1000000").Text(".796");
  TextScreen::Page before{};
  s.script().Then([&](const Display& d) {
    EXPECT_EQ(d.text.Text(8, 29, 22), " Select Detector Type ");
    // The prompts under the pop-up are back after the choice.
    for (int r = 1; r <= kTextRows; ++r)
      for (int c = 1; c <= kTextColumns; ++c)
        before[(r - 1) * kTextColumns + c - 1] = d.text.At(r, c);
  });
  // The digit alone chooses the type and closes the pop-up. Its heading was on row 8, so that row
  // must be free of the word Detector again.
  s.script().Key('5').Then([&](const Display& d) {
    EXPECT_EQ(s.app().ds.DetectorType, 5);
    EXPECT_EQ(d.text.Text(12, 15, 39), "Enter KD of Detector  Volt/Rad         ");
    EXPECT_EQ(d.text.Text(12, 56, 4), ".796");
    EXPECT_EQ(d.text.Text(9, 15, 15), "Enter R2 (Ohms)");
    EXPECT_EQ(d.text.Text(13, 15, 39), "Enter DC Gain KA (Use 1 if None)       ");
    EXPECT_EQ(d.text.RowText(8).find("Detector"), std::string::npos);
  });
  // The 0.5 for N stays on row 14 as it was typed, although the stored value becomes 1. No beep or
  // second entry is involved, unlike in the new design.
  s.script().Text("1").Text("0.5").Text("1000000").Then([](const Display& d) {
    EXPECT_EQ(d.text.At(14, 56), (Cell{'0', 15, 3}));
    EXPECT_EQ(d.text.Text(16, 15, 39), "Enter OP Amp DC Open Loop Gain (KO)    ");
  });
  s.script().Text("100000").Text("1500").Then([&](const Display&) {
    // Not set by this screen (the Bode plot that follows the last value sets FO).
    EXPECT_EQ(s.app().ds.FO, 0);
    EXPECT_EQ(s.app().ds.PM, 0);
  });
  // The reference frequency is the last value and leads on to the plot. KV was typed in Hz per
  // volt and is stored multiplied by 2 * PI. FO is left out here because the plot has set it by
  // now.
  s.script().Text("100000").Then([&](const Display&) {
    const DesignState& ds = s.app().ds;
    EXPECT_EQ(ds.KV, Store(Real{1000000} * 2 * ds.PI));
    EXPECT_EQ(ds.KD, 0.796f);
    EXPECT_EQ(ds.KA, 1);
    EXPECT_EQ(ds.N, 1);  // 0.5 raised to 1
    EXPECT_EQ(ds.BV, 1000000);
    EXPECT_EQ(ds.KO, 100000);
    EXPECT_EQ(ds.BO, 1500);
    EXPECT_EQ(ds.FR, 100000);
    EXPECT_EQ(ds.PM, 0);
  });
  s.Run();
}

// The keys are pressed in the C1 field, where a sample value would appear from column 38 of row 8.
// R1 was finished before Esc, so it survives the return to the menu.
TEST(OldDesignEntry, F1AndRDoNothingAndEscGoesToTheMainMenu) {
  ScriptedSession s;
  OpenOldDesign(s);
  s.script().Text("12000").Keys({key::kF1, 'R', 'r'}).Then([&](const Display& d) {
    EXPECT_EQ(d.text.Text(8, 38, 14), std::string(14, ' '));
  });
  s.script().Key(key::kEsc).Then([&](const Display& d) {
    EXPECT_TRUE(d.graphics_mode());
    EXPECT_EQ(s.app().ds.R1, 12000);
  });
  s.Run();
}

// Each field starts empty: an Enter alone never takes over the value typed in the
// previous field, also when a key the editor ignores came before that field's Enter.
TEST(OldDesignEntry, EnterAloneInAnEmptyFieldBeeps) {
  ScriptedSession s;
  OpenOldDesign(s);
  // The second Enter falls in the empty C1 field. It must beep and not store 12000 again, so the
  // prompt for R2 on row 9 does not appear.
  s.script().Text("12000").Key(key::kEnter).Then([&](const Display& d) {
    EXPECT_EQ(s.script().beeps(), 1);
    EXPECT_EQ(d.text.Text(9, 15, 15), std::string(15, ' '));
  });
  // The ignored 'x' is the last key before C1's Enter, which accepts the 5. An ignored key lets
  // the line editor keep a held value, so R2 would become 5 here if its field did not start empty.
  // The extra Enter beeps instead.
  s.script().Type("5").Type("x").Key(key::kEnter).Key(key::kEnter).Then([&](const Display& d) {
    EXPECT_EQ(s.script().beeps(), 2);
    EXPECT_EQ(s.app().ds.C1, 5);
    EXPECT_EQ(s.app().ds.R2, 0);
    EXPECT_EQ(d.text.Text(10, 15, 15), std::string(15, ' '));
  });
  s.Run();
}

TEST(OldDesignEntry, HelpShowsThePageTheLastEntryScreenLeft) {
  ScriptedSession s;
  // A new design left at the N prompt leaves field 6; the old design never refuses
  // values below 1 for it.
  s.script().Key(key::kF1);
  for (int field = 1; field <= 4; ++field) Script(s, kSample);
  s.script().Key(key::kEnter);
  Script(s, kSample);
  s.script().Key(key::kEsc);
  OpenOldDesign(s);
  // The old design does not set entry.field itself, so the page shown is that of the 6 left by the
  // new design.
  s.script().Key('h').Then([](const Display& d) {
    EXPECT_EQ(d.text.Text(17, 12, 33), "Freq Division  N = VCO Fo / Fref.");
  });
  // Enter closes the help page, and .5 then goes into R1 without a beep, since the limit of 1 is
  // asked for by the new design's N field and not tied to the number 6.
  s.script().Key(key::kEnter).Text(".5").Then([&](const Display& d) {
    EXPECT_EQ(s.app().ds.R1, 0.5f);
    EXPECT_EQ(s.script().beeps(), 0);
    EXPECT_EQ(d.text.Text(8, 15, 17), "Enter C1 (Farads)");
  });
  s.Run();
}

TEST(OldDesignEntry, HelpBeforeAnyFieldWasSetOnlyWaitsForEnter) {
  ScriptedSession s;
  OpenOldDesign(s);
  // Help finds no page but still waits for its own Enter. The '2' typed before it is kept, so the
  // 5 that follows makes 25.
  s.script().Key('2').Key('H').Then([](const Display& d) {
    EXPECT_EQ(d.text.RowText(17).find("Freq"), std::string::npos);
    EXPECT_EQ(d.text.Text(7, 38, 2), "2 ");
  });
  s.script().Key(key::kEnter).Text("5").Then([&](const Display&) { EXPECT_EQ(s.app().ds.R1, 25); });
  s.Run();
}

TEST(OldDesignEntry, TooLongANumberIsAnOverflowNotACrash) {
  ScriptedSession s;
  OpenOldDesign(s);
  // The field starts at column 38 and has room for 43 digits. A float ends near 3.4E38, so the
  // number overflows at the 39th nine, before the edge stops the typing. The nines left in the
  // script do not close the error box.
  s.script().Type(std::string(200, '9')).Then([](const Display& d) {
    EXPECT_EQ(d.text.Text(10, 33, 11), "Error #  6 ");
  });
  s.script().Key(key::kEnter).Then([](const Display& d) { EXPECT_TRUE(d.graphics_mode()); });
  s.Run();
}

}  // namespace
}  // namespace lokr::testing
