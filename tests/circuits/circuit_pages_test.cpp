#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/key_code.h"
#include "support/golden_png.h"
#include "support/scripted_session.h"

namespace lokr {
namespace {

// The characters of a run of graphics text cells (blank where no text is).
std::string CellText(const GraphicsScreen& g, int row, int column, int length) {
  std::string s;
  for (int c = column; c < column + length; ++c) {
    const TextOverlayCell& cell = g.Overlay(row, c);
    s.push_back(cell.set ? static_cast<char>(cell.ch) : ' ');
  }
  return s;
}

enum class Shown { kPage1, kPage2, kPage3, kConversion, kNotes, kTitle };

const char* Name(Shown s) {
  switch (s) {
    case Shown::kPage1:
      return "page 1";
    case Shown::kPage2:
      return "page 2";
    case Shown::kPage3:
      return "page 3";
    case Shown::kConversion:
      return "conversion page";
    case Shown::kNotes:
      return "design notes page";
    case Shown::kTitle:
      return "title screen";
  }
  return "?";
}

// Which circuit page the display shows, told by the "Page n" label of the schematics and
// the titles of the text pages; anything else counts as the title screen.
Shown WhatIsShown(const Display& d) {
  if (!d.graphics_mode()) {
    if (d.text.Text(8, 34, 12) == " Conversion ") return Shown::kConversion;
    if (d.text.Text(6, 33, 14) == " Design Notes ") return Shown::kNotes;
    return Shown::kTitle;
  }
  const std::string label = CellText(d.graphics, 23, 37, 6);
  if (label == "Page 1") return Shown::kPage1;
  if (label == "Page 2") return Shown::kPage2;
  if (label == "Page 3") return Shown::kPage3;
  return Shown::kTitle;
}

uint64_t Version(const Display& d) {
  return d.graphics_mode() ? d.graphics.version() : d.text.version();
}

// Keys from the main menu's F3 to each page.
std::vector<int> PathTo(Shown s) {
  switch (s) {
    case Shown::kPage1:
      return {};
    case Shown::kPage2:
      return {key::kEnter};
    case Shown::kPage3:
      return {key::kEnter, key::kEnter};
    case Shown::kConversion:
      return {key::kEnter, key::kF1};
    case Shown::kNotes:
      return {key::kEnter, key::kEnter, key::kF1};
    case Shown::kTitle:
      break;
  }
  return {};
}

struct KeyCase {
  Shown from;
  int key;
  Shown to;
  bool redrawn;
};

// Every page against every key it knows and a few it does not.
const KeyCase kKeyMatrix[] = {
    {Shown::kPage1, key::kEnter, Shown::kPage2, true},
    {Shown::kPage1, key::kF1, Shown::kPage1, false},
    {Shown::kPage1, key::kEsc, Shown::kTitle, true},
    {Shown::kPage1, 'a', Shown::kPage1, false},
    {Shown::kPage2, key::kEnter, Shown::kPage3, true},
    {Shown::kPage2, key::kF1, Shown::kConversion, true},
    {Shown::kPage2, key::kEsc, Shown::kTitle, true},
    {Shown::kPage2, key::kF2, Shown::kPage2, false},
    {Shown::kPage3, key::kEnter, Shown::kPage1, true},
    {Shown::kPage3, key::kF1, Shown::kNotes, true},
    {Shown::kPage3, key::kEsc, Shown::kTitle, true},
    {Shown::kPage3, 'Q', Shown::kPage3, false},
    {Shown::kConversion, key::kEnter, Shown::kPage2, true},
    {Shown::kConversion, key::kEsc, Shown::kConversion, false},
    {Shown::kConversion, key::kF1, Shown::kConversion, false},
    {Shown::kNotes, key::kEnter, Shown::kPage3, true},
    {Shown::kNotes, key::kEsc, Shown::kNotes, false},
    {Shown::kNotes, 'x', Shown::kNotes, false},
    // Keys are compared as typed: Enter's text is CR alone, so LF is an unknown key.
    {Shown::kPage1, 10, Shown::kPage1, false},
};

TEST(CircuitPages, KeyMatrix) {
  for (const KeyCase& kc : kKeyMatrix) {
    SCOPED_TRACE(std::string(Name(kc.from)) + ", key " + std::to_string(kc.key));
    ScriptedSession s;
    Shown before = Shown::kTitle, after = Shown::kTitle;
    uint64_t version_before = 0, version_after = 0;
    s.script().Key(key::kF3);
    for (int k : PathTo(kc.from)) s.script().Key(k);
    s.script()
        .Then([&](const Display& d) {
          before = WhatIsShown(d);
          version_before = Version(d);
        })
        .Key(kc.key)
        .Then([&](const Display& d) {
          after = WhatIsShown(d);
          version_after = Version(d);
        });
    s.Run();
    EXPECT_EQ(before, kc.from) << Name(before);
    EXPECT_EQ(after, kc.to) << Name(after);
    EXPECT_EQ(version_after != version_before, kc.redrawn);
  }
}

TEST(CircuitPages, EnterCyclesThroughTheRingAgainAndAgain) {
  ScriptedSession s;
  std::vector<Shown> seen;
  s.script().Key(key::kF3).Then([&](const Display& d) { seen.push_back(WhatIsShown(d)); });
  for (int i = 0; i < 9; ++i)
    s.script().Key(key::kEnter).Then([&](const Display& d) { seen.push_back(WhatIsShown(d)); });
  s.Run();
  const std::vector<Shown> ring = {Shown::kPage1, Shown::kPage2, Shown::kPage3};
  ASSERT_EQ(seen.size(), 10u);
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], ring[i % 3]) << "step " << i;
  // Back on page 1 after three turns, drawn afresh as on the first visit.
  EXPECT_TRUE(testing::MatchesGolden(s.graphics(), "circuit_page1"));
}

TEST(CircuitPages, EscRestartsTheProgram) {
  // A restart rereads the configuration: change DISPLAY.CFG while the pages are shown.
  ScriptedSession s;
  s.script()
      .Key(key::kF3)
      .Key(key::kEnter)
      .Then([&](const Display&) {
        s.WriteFile("DISPLAY.CFG", "5\r\n1\r\n2\r\n1\r\n1\r\n0\r\n0\r\n1\r\n100\r\n100\r\n");
        s.app().ds.PM = 45;
      })
      .Key(key::kEsc);
  s.Run();
  EXPECT_EQ(s.app().display_config.DumpPrinterType, 5);
  EXPECT_EQ(s.app().display_config.DumpMaxX, 100);
  EXPECT_EQ(s.app().ds.PM, 0);  // every value reset

  // And the title screen is shown again, as at start-up.
  ScriptedSession fresh;
  fresh.Run();
  ASSERT_TRUE(s.display().graphics_mode());
  EXPECT_EQ(0, std::memcmp(s.graphics().pixels(), fresh.graphics().pixels(),
                           kGraphicsWidth * kGraphicsHeight));
}

TEST(CircuitPages, F3OnTheTitleScreenShowsTheStandardCircuit) {
  ScriptedSession s;
  s.script().Key(key::kF3);
  s.Run();
  ASSERT_TRUE(s.display().graphics_mode());
  EXPECT_EQ(CellText(s.graphics(), 20, 29, 23), "Standard Filter Circuit");
  // The label above R1 and the amplifier's name inside its triangle.
  EXPECT_EQ(CellText(s.graphics(), 10, 29, 2), "R1");
  EXPECT_EQ(CellText(s.graphics(), 12, 40, 2), "KO");
}

// Each schematic fills the whole page with blue before drawing, so no pixel is black;
// its texts stand on blue cells.
void ExpectBluePage(const GraphicsScreen& g) {
  long black = 0;
  for (int i = 0; i < kGraphicsWidth * kGraphicsHeight; ++i) black += g.pixels()[i] == 0;
  EXPECT_EQ(black, 0);
  EXPECT_EQ(g.GetPixel(0, 0), 1);
  EXPECT_EQ(g.GetPixel(639, 349), 1);
  EXPECT_EQ(g.Overlay(3, 24).bg, 1);
  EXPECT_EQ(g.Overlay(3, 24).fg, 14);
}

TEST(CircuitPages, SchematicsMatchTheirGoldenPictures) {
  const struct {
    std::vector<int> keys;
    const char* golden;
  } kPages[] = {
      {{}, "circuit_page1"},
      {{key::kEnter}, "circuit_page2"},
      {{key::kEnter, key::kEnter}, "circuit_page3"},
      // Enter on the conversion page redraws page 2, not page 1.
      {{key::kEnter, key::kF1, key::kEnter}, "circuit_page2"},
      {{key::kEnter, key::kEnter, key::kF1, key::kEnter}, "circuit_page3"},
  };
  for (const auto& page : kPages) {
    SCOPED_TRACE(page.golden);
    ScriptedSession s;
    s.script().Key(key::kF3);
    for (int k : page.keys) s.script().Key(k);
    s.Run();
    ASSERT_TRUE(s.display().graphics_mode());
    ExpectBluePage(s.graphics());
    EXPECT_TRUE(testing::MatchesGolden(s.graphics(), page.golden));
  }
}

std::vector<std::string> Rows(const TextScreen& t, int first, int last) {
  std::vector<std::string> rows;
  for (int r = first; r <= last; ++r) rows.push_back(t.RowText(r));
  return rows;
}

TEST(CircuitPages, ConversionPage) {
  ScriptedSession s;
  s.script().Keys({key::kF3, key::kEnter, key::kF1});
  s.Run();
  const TextScreen& t = s.text();
  ASSERT_FALSE(s.display().graphics_mode());
  // The frame rows carry the titles, written over the double line.
  const auto frame = [](char left, char right, int column, const std::string& title) {
    std::string row = "    " + std::string(1, left) + std::string(69, '\xCD') + right + "     ";
    row.replace(column - 1, title.size(), title);
    return row;
  };
  const std::vector<std::string> expected = {
      frame('\xC9', '\xBB', 34, " Conversion "),
      "    \xBA                                                                     \xBA     ",
      "    \xBA          Since           Then        Letting      Therefore         \xBA     ",
      "    \xBA      T1 = R1 * C1    TA =  2 * T3    CB = C1     RA = TB / CB       \xBA     ",
      "    \xBA      T2 = R2 * C1    TB = T1 / 2                 RB = TB / CB       \xBA     ",
      "    \xBA      T3 = R2 * C2    TC = T2 + T3                RC = TC / CB       \xBA     ",
      "    \xBA                                                  CA = TA / RA       \xBA     ",
      "    \xBA                                                                     \xBA     ",
      frame('\xC8', '\xBC', 31, " <CR> for Previous "),
  };
  EXPECT_EQ(Rows(t, 8, 16), expected);
  EXPECT_EQ(t.RowText(7), std::string(80, ' '));
  EXPECT_EQ(t.RowText(17), std::string(80, ' '));
  // Colours: the frame on black, headings yellow and formulas white on green, the page
  // around the box blue.
  EXPECT_EQ(t.At(8, 5), (Cell{201, 15, 0}));
  EXPECT_EQ(t.At(8, 35), (Cell{'C', 14, 0}));
  EXPECT_EQ(t.At(16, 32), (Cell{'<', 11, 0}));
  EXPECT_EQ(t.At(10, 16), (Cell{'S', 14, 2}));
  EXPECT_EQ(t.At(11, 12), (Cell{'T', 15, 2}));
  EXPECT_EQ(t.At(12, 6), (Cell{' ', 2, 0}));
  EXPECT_EQ(t.At(12, 7), (Cell{' ', 2, 2}));
  EXPECT_EQ(t.At(1, 1), (Cell{' ', 1, 1}));
}

TEST(CircuitPages, DesignNotesPage) {
  ScriptedSession s;
  s.script().Keys({key::kF3, key::kEnter, key::kEnter, key::kF1});
  s.Run();
  const TextScreen& t = s.text();
  ASSERT_FALSE(s.display().graphics_mode());
  EXPECT_EQ(t.Text(6, 33, 14), " Design Notes ");
  EXPECT_EQ(t.Text(22, 31, 20), " <CR>  for Previous ");
  const std::vector<std::string> inside = {
      "RIN, RA1, RA >= 1K            RX ~= RB / 10 to RB / 100",
      "RIN = RA1                     D1,D2 = Schottky or Switching",
      "",
      "KA = 1 + (RA2 / RA1)....KA of 2 to 10 usually adequate.",
      "",
      "Vref = Detector DC Offset, provides 0 Volts out of the",
      "DC Amplifier at Lock, turning off D1, D2.",
      "",
      "Remember to multiply KD by KA and update data.",
      "",
      "Note:  The Speedup circuit shown is only one example of",
      "       such circuits and should not be allowed to constrain",
      "       the designer to only this one.",
  };
  for (int i = 0; i < static_cast<int>(inside.size()); ++i) {
    std::string row = t.Text(8 + i, 12, 62);
    row.erase(row.find_last_not_of(' ') + 1);
    EXPECT_EQ(row, inside[i]) << "row " << 8 + i;
  }
  EXPECT_EQ(t.At(8, 45), (Cell{126, 15, 2}));  // the tilde
  EXPECT_EQ(t.At(18, 12), (Cell{'N', 4, 2}));  // the note in red
  EXPECT_EQ(t.At(6, 5), (Cell{201, 15, 0}));
  EXPECT_EQ(t.At(22, 75), (Cell{188, 15, 0}));
}

}  // namespace
}  // namespace lokr
