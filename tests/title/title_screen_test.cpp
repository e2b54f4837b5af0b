#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/key_code.h"
#include "support/scripted_session.h"
#include "support/title_golden.h"

namespace lokr {
namespace {

std::string ShippedFontFile() {
  std::ifstream in(std::string(LOKR_DATA_DIR) + "/tmSrb.fon", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The characters a terminal would show on a row of the graphics screen.
std::string OverlayRow(const GraphicsScreen& g, int row) {
  std::string s;
  for (int c = 1; c <= 80; ++c) {
    const TextOverlayCell& cell = g.Overlay(row, c);
    s += cell.set ? static_cast<char>(cell.ch) : ' ';
  }
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The title screen as the main menu shows it, with the font file written under `name`
// (none when empty).
GraphicsScreen TitleScreen(const std::string& name, const std::string& bytes) {
  ScriptedSession s;
  if (!name.empty()) s.WriteFile(name, bytes);
  GraphicsScreen shown;
  s.script().Then([&](const Display& d) {
    EXPECT_TRUE(d.graphics_mode());
    shown = d.graphics;
  });
  s.Run();
  return shown;
}

int CountColour(const GraphicsScreen& g, int x1, int y1, int x2, int y2, int colour) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += g.GetPixel(x, y) == colour;
  return n;
}

TEST(TitleScreen, MatchesItsGoldenPicture) {
  const GraphicsScreen g = TitleScreen("tmSrb.fon", ShippedFontFile());
  EXPECT_EQ(title_test::CompareWithGolden(g, "title"), "");
}

TEST(TitleScreen, WithoutTheFontFileShowsThePanelsOnly) {
  const GraphicsScreen g = TitleScreen("", "");
  EXPECT_EQ(title_test::CompareWithGolden(g, "title_no_font"), "");
  // Each panel is one colour inside its border, the shadows show below and right.
  EXPECT_EQ(CountColour(g, 90, 25, 530, 160, 6), 441 * 136);
  EXPECT_EQ(CountColour(g, 160, 190, 470, 300, 3), 311 * 111);
  EXPECT_EQ(CountColour(g, 89, 24, 531, 24, 15), 443);       // upper panel's top border
  EXPECT_EQ(CountColour(g, 532, 32, 539, 167, 0), 8 * 136);  // its shadow, right
  EXPECT_EQ(CountColour(g, 4, 4, 639, 4, 15), 636);          // background panel's border
  EXPECT_EQ(g.GetPixel(5, 5), 1);
  EXPECT_EQ(g.GetPixel(0, 0), 0);
  EXPECT_EQ(g.GetPixel(320, 340), 0);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(OverlayRow(g, row), "") << row;
}

TEST(TitleScreen, DamagedFontFileCountsAsNone) {
  std::string damaged = ShippedFontFile();
  damaged[damaged.size() / 2] ^= 0x40;
  const GraphicsScreen none = TitleScreen("", "");
  for (const std::string& bytes : {damaged, damaged.substr(0, 100), std::string()}) {
    const GraphicsScreen g = TitleScreen("tmSrb.fon", bytes);
    EXPECT_TRUE(
        std::equal(g.pixels(), g.pixels() + kGraphicsWidth * kGraphicsHeight, none.pixels()));
  }
}

TEST(TitleScreen, FindsTheFontFileRegardlessOfCase) {
  const GraphicsScreen exact = TitleScreen("tmSrb.fon", ShippedFontFile());
  const GraphicsScreen upper = TitleScreen("TMSRB.FON", ShippedFontFile());
  EXPECT_TRUE(std::equal(exact.pixels(), exact.pixels() + kGraphicsWidth * kGraphicsHeight,
                         upper.pixels()));
  EXPECT_GT(CountColour(upper, 190, 110, 530, 140, 14), 300);  // the version line
}

TEST(TitleScreen, RecordsItsTextsInTheNearestCells) {
  const GraphicsScreen g = TitleScreen("tmSrb.fon", ShippedFontFile());
  // A text goes to the row holding its line's middle; its shadow falls in the same cells
  // and the text, drawn last, gives the colour.
  const struct {
    int row, column, colour;
    std::string text;
  } kRows[] = {
      {4, 25, 15, "Phase-Locked Loop Design Program"},
      {5, 31, 15, "Type II, Third Order"},
      {9, 25, 14, "LOKR Version 2.00"},
      {11, 34, 14, "Active Integrator Filter"},
      {15, 30, 10, "Select a Menu Item"},
      {17, 29, 15, "F1"},
      {17, 34, 0, "New Design"},
      {18, 29, 15, "F2"},
      {18, 34, 0, "Old Design"},
      {20, 29, 15, "F3"},
      {20, 34, 0, "Circuit Description"},
      {21, 29, 15, "F4"},
      {21, 34, 0, "Charge-Pump Design"},
      {23, 34, 4, "Esc to Quit"},
  };
  for (const auto& r : kRows) {
    const std::string row = OverlayRow(g, r.row);
    EXPECT_EQ(row.find(r.text), static_cast<size_t>(r.column - 1)) << r.row << ": " << row;
    // Nothing of a shadow is left beside the text.
    const size_t after = static_cast<size_t>(r.column - 1) + r.text.size();
    if (after < row.size()) {
      EXPECT_EQ(row[after], ' ') << r.row << ": " << row;
    }
    EXPECT_EQ(g.Overlay(r.row, r.column).fg, r.colour) << r.text;
  }
  for (int row : {1, 2, 3, 6, 7, 8, 10, 12, 13, 14, 16, 19, 22, 24, 25})
    EXPECT_EQ(OverlayRow(g, row), "") << row;
}

TEST(TitleScreen, TextsHaveDropShadows) {
  const GraphicsScreen g = TitleScreen("tmSrb.fon", ShippedFontFile());
  // Around "F1" (220, 220): white glyph pixels, each with its dark grey shadow one pixel
  // down and right unless the glyph itself covers that pixel.
  int white = 0;
  for (int y = 220; y < 240; ++y)
    for (int x = 220; x < 240; ++x) {
      if (g.GetPixel(x, y) != 15) continue;
      ++white;
      const int below_right = g.GetPixel(x + 1, y + 1);
      EXPECT_TRUE(below_right == 8 || below_right == 15) << x << "," << y;
    }
  EXPECT_GT(white, 20);
  // The version line's shadow is two pixels right and one down, in black on brown.
  EXPECT_GT(CountColour(g, 192, 111, 420, 140, 0), 200);
}

TEST(TitleScreen, MenuKeysWorkWithoutTheFontFile) {
  {
    ScriptedSession s;
    s.script().Key(key::kF2).Then([&](const Display& d) {
      EXPECT_FALSE(d.graphics_mode());
      EXPECT_EQ(d.text.Text(8, 27, 25), " Select Manual or Select ");
    });
    s.Run();
  }
  ScriptedSession s;
  s.script().Key(key::kEsc).Key('x');
  EXPECT_EQ(s.Run(), 0);
  EXPECT_FALSE(s.script().finished());  // the program ended at Esc
}

}  // namespace
}  // namespace lokr
