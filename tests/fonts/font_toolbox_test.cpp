/*
 * Takes FontToolbox through its steps in order: set the limits, register fonts from bytes or a
 * file, load some of them by a list, choose font and colour, then draw on a GraphicsScreen.
 * Registered and loaded fonts are numbered apart: the list names registered fonts, and its
 * positions are the numbers UseFont takes. Drawing is judged by the returned width, the pixels,
 * the text cells recorded in the overlay and the screen's version, which stays that of a new
 * screen when nothing is drawn.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <functional>

#include "fonts/font_test_util.h"

namespace lokr {
namespace {

using font_test::ShippedFontFile;
using font_test::TempFolder;

// The missing space before n4 is deliberate input: spacing around the slashes must not matter.
constexpr const char* kAllSix = "n1 / n2 / n3 /n4 / n5 / n6";

// The rectangle holding every pixel of `colour`, or none.
struct Ink {
  // The box starts inside out, so the first pixel found sets all four edges. With a count of 0 the
  // edges mean nothing.
  int count = 0, x1 = INT_MAX, y1 = INT_MAX, x2 = INT_MIN, y2 = INT_MIN;
};
Ink InkOf(const GraphicsScreen& g, int colour) {
  Ink ink;
  for (int y = 0; y < kGraphicsHeight; ++y)
    for (int x = 0; x < kGraphicsWidth; ++x)
      if (g.GetPixel(x, y) == colour) {
        ++ink.count;
        ink.x1 = std::min(ink.x1, x);
        ink.y1 = std::min(ink.y1, y);
        ink.x2 = std::max(ink.x2, x);
        ink.y2 = std::max(ink.y2, y);
      }
  return ink;
}

FontToolbox ShippedFonts() {
  FontToolbox t;
  // Limits come before registration because AddFontData stops at them.
  t.FontLimits(12, 12);
  t.AddFontData(ShippedFontFile());
  t.LoadFontSet(kAllSix);
  return t;
}

TEST(FontToolbox, FindsAndReadsOnlyASafeFontFile) {
  const std::string real = ShippedFontFile();
  std::string damaged = real;
  // One flipped bit without sealing again leaves the checksum wrong, so this copy yields no fonts.
  damaged[200] ^= 1;
  using Setup = std::function<void(const TempFolder&)>;
  // The last field is the number of fonts expected. The pipe case must also return at all: an
  // ordinary blocking open for reading would wait forever for a writer.
  const struct {
    const char* what;
    Setup setup;
    int fonts;
  } kCases[] = {
      {"exact name", [&](const TempFolder& d) { d.Write("tmSrb.fon", real); }, 6},
      {"upper case", [&](const TempFolder& d) { d.Write("TMSRB.FON", real); }, 6},
      {"exact match first",
       [&](const TempFolder& d) {
         d.Write("tmSrb.fon", real);
         d.Write("TMSRB.FON", damaged);
       },
       6},
      {"damaged exact match first",
       [&](const TempFolder& d) {
         // An exact name settles the choice even when its content fails; the good file in other
         // case is not tried.
         d.Write("tmSrb.fon", damaged);
         d.Write("TMSRB.FON", real);
       },
       0},
      {"first other case in byte order",
       [&](const TempFolder& d) {
         // Capitals sort before small letters in byte order, so TMSRB.FON is taken and the damaged
         // file is not reached.
         d.Write("TMSRB.FON", real);
         d.Write("tmsrb.fon", damaged);
       },
       6},
      {"no file", [](const TempFolder&) {}, 0},
      {"another name", [&](const TempFolder& d) { d.Write("tmSrb.fnt", real); }, 0},
      {"a folder",
       [](const TempFolder& d) { std::filesystem::create_directory(d.path() / "tmSrb.fon"); }, 0},
      {"a symbolic link",
       [&](const TempFolder& d) {
         // The link leads to a good font file, so only its being a link can cause the refusal.
         d.Write("real.fon", real);
         std::filesystem::create_symlink(d.path() / "real.fon", d.path() / "tmSrb.fon");
       },
       0},
      {"a pipe with no writer",
       [](const TempFolder& d) { ASSERT_EQ(::mkfifo((d.path() / "tmSrb.fon").c_str(), 0600), 0); },
       0},
      {"too large",
       [&](const TempFolder& d) {
         d.Write("tmSrb.fon", real + std::string(kMaxFontFileBytes, '\0'));
       },
       0},
      {"empty", [](const TempFolder& d) { d.Write("tmSrb.fon", ""); }, 0},
  };
  for (const auto& c : kCases) {
    TempFolder folder;
    c.setup(folder);
    FontToolbox t;
    t.FontLimits(12, 12);
    EXPECT_EQ(t.AddFontFile(folder.path(), "tmSrb.fon"), c.fonts) << c.what;
    EXPECT_EQ(t.registered_count(), c.fonts) << c.what;
  }
  FontToolbox t;
  EXPECT_EQ(t.AddFontFile("/nonexistent/folder/of/lokr", "tmSrb.fon"), 0);
}

TEST(FontToolbox, LimitsBoundTheRegisteredAndLoadedFonts) {
  FontToolbox few;
  few.FontLimits(3, 12);
  EXPECT_EQ(few.AddFontData(ShippedFontFile()), 3);
  // Only n1 to n3 are registered, so the entries n4 to n6 load nothing.
  EXPECT_EQ(few.LoadFontSet(kAllSix), 3);
  EXPECT_EQ(few.loaded_font(4), nullptr);

  FontToolbox two;
  two.FontLimits(12, 2);
  EXPECT_EQ(two.AddFontData(ShippedFontFile()), 6);
  EXPECT_EQ(two.LoadFontSet(kAllSix), 2);
  EXPECT_EQ(two.loaded_font(3), nullptr);
  // A second file registers after the first, up to the limit.
  FontToolbox more;
  more.FontLimits(8, 12);
  EXPECT_EQ(more.AddFontData(ShippedFontFile()), 6);
  // Six of the eight places are taken, which leaves room for the first two fonts of the second
  // file.
  EXPECT_EQ(more.AddFontData(ShippedFontFile()), 2);
}

TEST(FontToolbox, LoadFontSetReadsTheListOfFonts) {
  FontToolbox t;
  t.FontLimits(12, 12);
  ASSERT_EQ(t.AddFontData(ShippedFontFile()), 6);
  // {list, fonts loaded, registered font behind each loaded font (0 none)}
  const struct {
    const char* list;
    int count;
    std::vector<int> slots;
  } kCases[] = {
      {kAllSix, 6, {1, 2, 3, 4, 5, 6}},
      {"N6/n1", 2, {6, 1}},
      {"n1 /  / n3", 2, {1, 0, 3}},
      {"n7 / n0 / x1 / n / n1x / n01", 1, {0, 0, 0, 0, 0, 1}},
      {"n99999999999 / n4", 1, {0, 4}},
      {"", 0, {0}},
      {"\tn2\t", 1, {2}},
  };
  for (const auto& c : kCases) {
    // The toolbox is shared by all cases, so each load must also clear what a longer list before
    // it left behind.
    EXPECT_EQ(t.LoadFontSet(c.list), c.count) << c.list;
    for (size_t i = 0; i < c.slots.size(); ++i) {
      const BitmapFont* f = t.loaded_font(static_cast<int>(i + 1));
      if (c.slots[i] == 0) {
        EXPECT_EQ(f, nullptr) << c.list << " " << i;
      } else {
        ASSERT_NE(f, nullptr) << c.list << " " << i;
        // The six heights all differ, so the height is enough to identify the font.
        EXPECT_EQ(f->height, ParseFontFile(ShippedFontFile())[c.slots[i] - 1].height);
      }
    }
    EXPECT_EQ(t.loaded_font(static_cast<int>(c.slots.size()) + 1), nullptr) << c.list;
  }
}

TEST(FontToolbox, DrawsAtTheTopLeftOfTheLineInTheCurrentColour) {
  FontToolbox t = ShippedFonts();
  GraphicsScreen g;
  t.UseFont(4);
  t.FontColour(14 + 16);  // colours are taken modulo 16
  EXPECT_EQ(t.DrawFontText(g, 100, 50, "T"), 10);
  const Ink ink = InkOf(g, 14);
  // The glyph's bitmap starts one pixel right of the pen; its ink, two rows below the top.
  EXPECT_EQ(ink.x1, 101);
  // Pen 100 plus a left bearing of 1 gives 101, and 8 columns end at 108.
  EXPECT_EQ(ink.x2, 108);
  EXPECT_EQ(ink.y1, 52);
  EXPECT_EQ(ink.y2, 61);
  // The ink of 'T' row by row: 8, 6, 4, six rows of 2, then 4, making 34 pixels.
  EXPECT_EQ(ink.count, 8 + 6 + 4 + 6 * 2 + 4);
  // Each call starts at its own position.
  EXPECT_EQ(t.DrawFontText(g, 300, 50, "TT"), 20);
  EXPECT_EQ(InkOf(g, 14).count, 3 * ink.count);
}

TEST(FontToolbox, DrawsOnlyInsideTheClipRectangle) {
  FontToolbox t = ShippedFonts();
  GraphicsScreen g;
  // The right edge belongs to the clip rectangle, so column 104 is still inked. It cuts the first
  // 'T', and the second would start at 110.
  g.SetClip(0, 0, 104, 349, -1, -1);
  t.UseFont(4);
  t.FontColour(15);
  t.DrawFontText(g, 100, 50, "TTTT");
  const Ink ink = InkOf(g, 15);
  EXPECT_GT(ink.count, 0);
  EXPECT_EQ(ink.x2, 104);
  // Characters whose pen position lies outside the clip rectangle are not recorded.
  EXPECT_EQ(g.Overlay(5, 14).ch, 'T');
  EXPECT_FALSE(g.Overlay(5, 15).set);
}

TEST(FontToolbox, RecordsTheTextInTheNearestCells) {
  FontToolbox t = ShippedFonts();
  GraphicsScreen g;
  t.UseFont(4);  // 16 rows high
  t.FontColour(10);
  t.DrawFontText(g, 81, 100, "Hi you");  // middle at y 108: row 8; x 81: column 11
  EXPECT_EQ(g.Overlay(8, 10).set, false);
  std::string row;
  for (int c = 11; c <= 16; ++c) row += static_cast<char>(g.Overlay(8, c).ch);
  EXPECT_EQ(row, "Hi you");
  EXPECT_EQ(g.Overlay(8, 11).fg, 10);
  EXPECT_FALSE(g.Overlay(7, 11).set);
  EXPECT_FALSE(g.Overlay(9, 11).set);
}

// Text from INT_MAX would overflow if the pen were simply advanced. Others lie just outside: at y
// -26 the last row of a font 26 high falls on -1.
TEST(FontToolbox, ExtremePositionsDrawNothingAndNeverOverflow) {
  FontToolbox t = ShippedFonts();
  t.UseFont(6);
  t.FontColour(15);
  const std::string text(200, 'W');
  const struct {
    int x, y;
  } kPositions[] = {{INT_MAX, 0},       {INT_MIN, 0},       {0, INT_MAX},       {0, INT_MIN},
                    {INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}, {INT_MAX - 5, 100}, {-100000, 100},
                    {640, 0},           {0, 350},           {-4000, -26}};
  for (const auto& p : kPositions) {
    GraphicsScreen g;
    t.DrawFontText(g, p.x, p.y, text);
    EXPECT_EQ(InkOf(g, 15).count, 0) << p.x << "," << p.y;
  }
  // Shows that this font and text do draw, so the zero counts above come from the positions.
  GraphicsScreen g;
  t.DrawFontText(g, -10, -10, text);  // partly on the screen
  EXPECT_GT(InkOf(g, 15).count, 0);
}

TEST(FontToolbox, NothingIsDrawnWithoutAFont) {
  FontToolbox t = ShippedFonts();
  // Numbers below 1, one past the six loaded, one past the limit of 12 and the largest int must
  // all select no font.
  for (int n : {0, -1, 7, 13, INT_MAX}) {
    GraphicsScreen g;
    t.UseFont(n);
    EXPECT_EQ(t.DrawFontText(g, 100, 100, "Text"), 0) << n;
    EXPECT_EQ(g.version(), GraphicsScreen().version()) << n;
  }
  FontToolbox none;  // nothing registered or loaded
  GraphicsScreen g;
  none.UseFont(1);
  EXPECT_EQ(none.DrawFontText(g, 100, 100, "Text"), 0);
}

TEST(FontToolbox, DropFontFileFreesTheRegistrationOnly) {
  FontToolbox t = ShippedFonts();
  t.UseFont(4);
  // Loaded fonts outlive the registration and the choice of font 4 stays in force, but a new list
  // finds no registered fonts to load.
  t.DropFontFile();
  EXPECT_EQ(t.registered_count(), 0);
  GraphicsScreen g;
  t.FontColour(15);
  EXPECT_GT(t.DrawFontText(g, 100, 100, "Still here"), 0);
  EXPECT_GT(InkOf(g, 15).count, 0);
  EXPECT_EQ(t.LoadFontSet(kAllSix), 0);
}

}  // namespace
}  // namespace lokr
