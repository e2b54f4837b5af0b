// The line editor on its own: keys in, value and field cells out.

#include "screens/numeric_entry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "entry_fixtures.h"
#include "text/number_reader.h"

namespace lokr::testing {
namespace {

// Chosen with a free row on either side: rows 7 and 9 are compared before and after the edit.
constexpr int kRow = 8;

// The cases name just the members that differ from these defaults, in the order of declaration, as
// designated initialisers require.
struct EditorCase {
  const char* name;
  std::vector<int> keys;
  // The request and the last key before the call.
  int field = 1, mode = 0, esc_target = 1;
  // The value held on entry. An Enter with nothing typed can take it over, depending on
  // `last_char`.
  float value_before = 0;
  int last_char = 0;
  // With `esc_target` 2, Esc leaves for the change-values screen if R2 is not zero, and is ignored
  // while R2 is zero.
  float r2 = 0;
  // kAboveZero refuses zero and negative numbers; kAtLeastOne also refuses numbers such as .5. A
  // refusal beeps and the field is typed again.
  EntryFloor floor = EntryFloor::kAboveZero;
  int column = 60;
  // What the call ends with.
  Outcome::Kind kind = Outcome::kReturned;
  // Compared when the editor returns. A transfer or a failure leaves no value behind.
  float value = 0;  // returned
  ScreenId next = ScreenId::kEnd;
  int failure = 0;
  int beeps = 0;
  // Null skips the comparison; otherwise blanks in the text count as expected cells.
  const char* cells = nullptr;  // the field's cells from its column, when given
};

// Goes through the program's own number parser and then narrows to float, so an expected value can
// be compared exactly with what the editor makes of the same characters.
float Read(std::string_view typed) { return static_cast<float>(ParseNumberText(typed, false)); }

// Cells and value can differ. F1 draws " 45 ", then '3' overwrites the first cell: the field reads
// "345 " but the value is 3. Backspace clears the whole value yet blanks 14 cells, so of 18 digits
// the last four, 5678, stay visible. Typing ends at column 80: 21 digits fit from column 60 and 6
// from column 75. 1E40 lies beyond the float range of about 3.4E38 and fails while being typed,
// without Enter. The string "\x1b" "5\r" is split because the 5 would otherwise join the hex
// escape.
const EditorCase kCases[] = {
    {.name = "DigitsAndEnter", .keys = Chars("45\r"), .value = 45, .cells = "45 "},
    {.name = "BackspaceClearsTheValue",
     .keys = Chars("4\b\r7\r"),
     .value = 7,
     .beeps = 1,
     .cells = "7             "},
    {.name = "FieldSixRefusesBelowOneForTheParameterEntry",
     .keys = Chars(".5\r2\r"),
     .field = 6,
     .floor = EntryFloor::kAtLeastOne,
     .value = 2,
     .beeps = 1},
    {.name = "FieldSixLeftBehindRefusesNothing", .keys = Chars(".5\r"), .field = 6, .value = 0.5f},
    {.name = "SampleValueOfThePhaseMargin", .keys = kSample, .value = 45, .cells = " 45 "},
    {.name = "SampleValueOfKD", .keys = kSample, .field = 4, .value = 0.2f, .cells = " .2 "},
    {.name = "SampleValueOfC1",
     .keys = kSample,
     .field = 15,
     .mode = 2,
     .value = 3.9E-07f,
     .cells = " 3.9E-07 "},
    {.name = "NoSampleValueWritesTheValueHeld",
     .keys = kSample,
     .field = 12,
     .mode = 2,
     .value_before = 7,
     .value = 7,
     .cells = " 7 "},
    {.name = "SampleThenTypingReplacesTheValue",
     .keys = Cat({{key::kF1}, Chars("3\r")}),
     .value = 3,
     .cells = "345 "},
    {.name = "OldDesignIgnoresF1AndR",
     .keys = Cat({{key::kF1}, Chars("Rr3\r")}),
     .mode = 1,
     .value = 3,
     .cells = "3  "},
    {.name = "RRestartsTheNewDesign",
     .keys = Chars("12R"),
     .kind = Outcome::kTransfer,
     .next = ScreenId::kNewDesign},
    {.name = "LowerCaseRRestartsToo",
     .keys = Chars("r"),
     .kind = Outcome::kTransfer,
     .next = ScreenId::kNewDesign},
    {.name = "RIgnoredOnTheComponentScreens",
     .keys = Chars("R5\r"),
     .field = 11,
     .mode = 2,
     .value = 5},
    {.name = "HIgnoredForStandardValues",
     .keys = Chars("H5\r"),
     .field = 14,
     .mode = 2,
     .value = 5,
     .cells = "5 "},
    {.name = "HelpPageThenTyping",
     .keys = Chars("2hab\r5\r"),
     .field = 6,
     .value = 25,
     .cells = "25 "},
    {.name = "EscToTheMainMenu",
     .keys = Chars("3\x1b"),
     .kind = Outcome::kTransfer,
     .next = ScreenId::kMainMenu},
    {.name = "EscBackToChangeValues",
     .keys = Chars("3\x1b"),
     .esc_target = 2,
     .r2 = 1000,
     .kind = Outcome::kTransfer,
     .next = ScreenId::kChangeValues},
    {.name = "EscIgnoredWhileR2IsZero",
     .keys = Chars("\x1b"
                   "5\r"),
     .esc_target = 2,
     .value = 5},
    {.name = "LongTextStaysPartlyVisibleAfterBackspace",
     .keys = Chars("123456789012345678\b3\r"),
     .value = 3,
     .cells = "3             5678"},
    {.name = "AfterANumberTheHeldValueIsCleared",
     .keys = Chars("\r2\r"),
     .value_before = 7,
     .last_char = '5',
     .value = 2,
     .beeps = 1},
    {.name = "AfterAnIgnoredKeyTheHeldValueIsKept",
     .keys = Chars("\r"),
     .value_before = 7,
     .last_char = 'X',
     .value = 7},
    {.name = "Exponent", .keys = Chars("1E3\r"), .value = 1000},
    {.name = "LowerCaseExponent", .keys = Chars("1e-3\r"), .value = Read("1E-3")},
    {.name = "LeadingPoint", .keys = Chars(".5\r"), .value = 0.5f},
    {.name = "SecondPointEndsTheNumber", .keys = Chars("1.2.3\r"), .value = Read("1.2")},
    {.name = "TrailingMinusEndsTheNumber", .keys = Chars("5-\r"), .value = 5},
    {.name = "EqualsEndsTheNumber", .keys = Chars("5=3\r"), .value = 5, .cells = "5=3"},
    {.name = "NegativeRefused", .keys = Chars("-5\r1\r"), .value = 1, .beeps = 1},
    {.name = "ExponentAloneIsZero", .keys = Chars("E5\r1\r"), .value = 1, .beeps = 1},
    {.name = "EqualsAloneIsZero", .keys = Chars("=\r1\r"), .value = 1, .beeps = 1},
    {.name = "TooLargeForSinglePrecision",
     .keys = Chars("1E40"),
     .kind = Outcome::kFailure,
     .failure = 6},
    {.name = "TypingStopsAtTheLastColumn",
     .keys = Cat({Chars(std::string(200, '9')), {13}}),
     .value = Read(std::string(21, '9')),
     .cells = "999999999999999999999"},
    {.name = "TypingStopsAtTheLastColumnNearTheEdge",
     .keys = Chars("1234567890\r"),
     .column = 75,
     .value = 123456,
     .cells = "123456"},
    {.name = "ControlAndHighCharactersIgnored",
     .keys = Cat({Chars("\x01\x02\x07\t\n\x0b\x0c\x1a\x1f\x7f\x80\xe3\xff"),
                  {key::kF10, key::kUp, key::kPgDn},
                  Chars("4\r")}),
     .value = 4,
     .cells = "4 "},
};

class LineEditorCases : public ::testing::TestWithParam<EditorCase> {};

TEST_P(LineEditorCases, EndsAsExpected) {
  const EditorCase& c = GetParam();
  ScriptedSession s;
  Script(s, c.keys);
  App& app = s.app();
  const EntryRequest request{.row = kRow,
                             .column = c.column,
                             .background = 3,
                             .field = c.field,
                             .mode = c.mode,
                             .esc_target = c.esc_target,
                             .value = c.value_before,
                             .floor = c.floor};
  // Set before the call because the editor looks at the previous key on entry. With 7 held, a last
  // key '5' clears it, so Enter alone beeps; a last key 'X' keeps it, and Enter returns 7.
  app.entry.last_char = c.last_char;
  app.ds.R2 = c.r2;
  const TextScreen& text = s.platform().display.text;
  // RowText results are kept as strings from before the edit, to be compared with the live rows
  // afterwards.
  const std::string row_above = text.RowText(kRow - 1), row_below = text.RowText(kRow + 1);
  app.con.SetColour(15, 3);

  // Stays 0 when the editor leaves by a Transfer or a Failure, since the assignment in the lambda
  // is then not reached.
  float typed = 0;
  const Outcome out = RunAlone(s, [&](App& a) { typed = NumericEntry(a, request); });

  // Stops the case here on a mismatch, because the checks below choose what to compare by the
  // expected kind.
  ASSERT_EQ(out.kind, c.kind);
  if (c.kind == Outcome::kReturned) {
    // An exact comparison, which is why the table writes fractions as float literals or through
    // Read.
    EXPECT_EQ(typed, c.value);
  }
  if (c.kind == Outcome::kTransfer) {
    EXPECT_EQ(out.next, c.next);
  }
  if (c.kind == Outcome::kFailure) {
    EXPECT_EQ(out.failure, c.failure);
  }
  EXPECT_EQ(s.script().beeps(), c.beeps);
  if (c.cells) {
    EXPECT_EQ(text.Text(kRow, c.column, static_cast<int>(strlen(c.cells))), c.cells);
  }
  // Nothing typed reaches the rows around the field, and the cursor is hidden again.
  EXPECT_EQ(text.RowText(kRow - 1), row_above);
  EXPECT_EQ(text.RowText(kRow + 1), row_below);
  // Holds for the cases ending in a Transfer or a Failure too, so the cursor must also be hidden
  // on the way out through an exception.
  EXPECT_FALSE(text.cursor_visible());
}

INSTANTIATE_TEST_SUITE_P(NumericEntry, LineEditorCases, ::testing::ValuesIn(kCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// The request's background, 1, differs from the current background, 3, so the cells show which of
// the two each write used.
TEST(NumericEntry, TypesInTheCallersColourAndBlanksInTheBackground) {
  ScriptedSession s;
  App& app = s.app();
  const EntryRequest request{.row = 5, .column = 10, .background = 1, .field = 2};
  app.con.SetColour(15, 3);
  s.script().Key('7').Then([&](const Display& d) {
    EXPECT_EQ(d.text.At(5, 10), (Cell{'7', 15, 3}));
  });
  s.script().Key(key::kBackspace).Then([&](const Display& d) {
    // After Backspace: 14 blanks in the background colour, typing goes on in (15, bg).
    for (int col = 10; col < 24; ++col) EXPECT_EQ(d.text.At(5, col), (Cell{' ', 1, 1}));
    // The blanks cover columns 10 to 23; column 24 still has background 0, so the clearing stops
    // after 14 cells.
    EXPECT_EQ(d.text.At(5, 24).bg, 0);
  });
  // Backspace has cleared the 7, so Enter meets a zero and is refused with a beep. The editor
  // stays in the field, with 15 on the request's background as its colours.
  s.script().Key(key::kEnter).Then([&](const Display&) {
    EXPECT_EQ(s.script().beeps(), 1);
    EXPECT_EQ(s.platform().display.text.fg(), 15);
    EXPECT_EQ(s.platform().display.text.bg(), 1);
  });
  // The script runs out while the editor waits for another number, so kStillWaiting is the
  // expected end here.
  EXPECT_EQ(RunAlone(s, [&](App& a) { NumericEntry(a, request); }).kind, Outcome::kStillWaiting);
}

// The first check comes before any key and the second after two characters, which move the cursor
// from column 60 to 62.
TEST(NumericEntry, CursorIsShownAtTheTypingPositionOnlyWhileWaiting) {
  ScriptedSession s;
  const EntryRequest request{.row = 8, .column = 60, .background = 3, .field = 1};
  s.script().Then([](const Display& d) {
    EXPECT_TRUE(d.text.cursor_visible());
    EXPECT_EQ(d.text.cursor_row(), 8);
    EXPECT_EQ(d.text.cursor_column(), 60);
  });
  Script(s, Chars("12"));
  s.script().Then([](const Display& d) {
    EXPECT_TRUE(d.text.cursor_visible());
    EXPECT_EQ(d.text.cursor_column(), 62);
  });
  Script(s, Chars("\r"));
  ASSERT_EQ(RunAlone(s, [&](App& a) { NumericEntry(a, request); }).kind, Outcome::kReturned);
  EXPECT_FALSE(s.platform().display.text.cursor_visible());
  // The editor's last write ended its line.
  EXPECT_EQ(s.platform().display.text.cursor_row(), 9);
  EXPECT_EQ(s.platform().display.text.cursor_column(), 1);
}

// The Enter that ends the entry is not recorded: after "12" and Enter the last character is '2'.
// The next call relies on this to decide whether the value it is given may be taken over.
TEST(NumericEntry, KeepsTheLastCharacterForTheNextCall) {
  ScriptedSession s;
  Script(s, Chars("12\r"));
  const EntryRequest request{.row = 8, .column = 60, .background = 3, .field = 2};
  // Run twice on the same session, so the second call finds the state that the first one left in
  // app.entry.
  const auto entry = [&](App& a) { NumericEntry(a, request); };
  ASSERT_EQ(RunAlone(s, entry).kind, Outcome::kReturned);
  EXPECT_EQ(s.app().entry.last_char, '2');
  // F1 supplies a sample value, so the Enter after it is accepted and the second call returns as
  // well.
  Script(s, Cat({{key::kF1}, Chars("\r")}));
  ASSERT_EQ(RunAlone(s, entry).kind, Outcome::kReturned);
  EXPECT_EQ(s.app().entry.last_char, 0);  // F1's first character
}

}  // namespace
}  // namespace lokr::testing
