/*
 * Parses the shipped title font file and checks its metrics and pixels, then feeds the parser
 * damaged copies that must yield no fonts or only fonts whose glyphs stay inside their bitmaps.
 * The copies are made by changing bytes at offsets taken from the file's own directory, and are
 * usually sealed again so that they get past the length and checksum checks. Many of them also go
 * through FontToolbox to a GraphicsScreen, which covers the path from bytes to drawing. A separate
 * test runs the generator scripts and compares their output with the committed files.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "fonts/font_test_util.h"

namespace lokr {
namespace {

using font_test::FontAt;
using font_test::Get;
using font_test::Put;
using font_test::Sealed;
using font_test::ShippedFontFile;

// A glyph's rows as text, "#" for a set pixel.
std::vector<std::string> GlyphRows(const BitmapFont& f, char c) {
  // The glyph is dereferenced without a null check, so c must lie within the font's codes, 32 to
  // 126 in the shipped file.
  const FontGlyph& g = *f.Glyph(static_cast<uint8_t>(c));
  std::vector<std::string> rows;
  for (int y = 0; y < f.height; ++y) {
    std::string row;
    // A row spans the bitmap's width and leaves out the side spacing: the 'T' of font 4 gives 8
    // characters though it advances the pen by 10.
    for (int x = 0; x < g.width; ++x) row += f.Pixel(g, x, y) ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

TEST(FontFile, ShippedFileHoldsSixSerifFonts) {
  const std::vector<BitmapFont> fonts = ParseFontFile(ShippedFontFile());
  ASSERT_EQ(fonts.size(), 6u);
  const struct {
    const char* name;
    int height, ascent;
  } kFonts[] = {{"Serif Bold 8", 9, 7},    {"Serif Bold 10", 12, 9},  {"Serif Bold 12", 14, 11},
                {"Serif Bold 14", 16, 12}, {"Serif Bold 18", 19, 15}, {"Serif Bold 24", 26, 20}};
  for (size_t i = 0; i < fonts.size(); ++i) {
    const BitmapFont& f = fonts[i];
    EXPECT_EQ(f.name, kFonts[i].name);
    EXPECT_EQ(f.height, kFonts[i].height) << f.name;
    EXPECT_EQ(f.ascent, kFonts[i].ascent) << f.name;
    EXPECT_EQ(f.first_code, 32);
    EXPECT_EQ(f.last_code, 126);
    // Codes 32 to 126 inclusive make 126 - 32 + 1 = 95 glyphs.
    ASSERT_EQ(f.glyphs.size(), 95u);
    // Starts at 33 because the space, code 32, has no ink to find.
    for (int c = 33; c <= 126; ++c) {
      const FontGlyph& g = *f.Glyph(static_cast<uint8_t>(c));
      EXPECT_GT(g.advance, 0) << f.name << " " << c;
      bool ink = false;
      for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < g.width; ++x) ink = ink || f.Pixel(g, x, y);
      EXPECT_TRUE(ink) << f.name << " " << c;
    }
    EXPECT_EQ(f.Glyph(31), nullptr);
    EXPECT_EQ(f.Glyph(127), nullptr);
  }
  // Font 4 carries the menu lines, font 6 the version line.
  EXPECT_EQ(fonts[3].TextWidth("Select a Menu Item"), 124);
  EXPECT_EQ(fonts[5].TextWidth("LOKR Version 2.00"), 210);
  EXPECT_EQ(fonts[3].Glyph(' ')->advance, 4);
  // One string for each of the font's 16 rows. The ink ends in row 11, the baseline row for an
  // ascent of 12.
  const std::vector<std::string> kT = {
      "........", "........", "########", "##.##.##", "#..##..#", "...##...",
      "...##...", "...##...", "...##...", "...##...", "...##...", "..####..",
      "........", "........", "........", "........",
  };
  EXPECT_EQ(GlyphRows(fonts[3], 'T'), kT);
  EXPECT_EQ(fonts[3].Glyph('T')->advance, 10);
  EXPECT_EQ(fonts[3].Glyph('T')->left, 1);
  const std::vector<std::string> l_rows = GlyphRows(fonts[5], 'L');
  EXPECT_EQ(l_rows[3], "#######.......");
  EXPECT_EQ(l_rows[10], "..###.........");
  EXPECT_EQ(l_rows[19], "#############.");  // the baseline row: ascent 20
}

// Runs a generator into a temporary file and compares it with the committed output.
void ExpectGeneratorReproduces(const std::string& script, const std::string& committed,
                               const std::string& source_font) {
  // A skip here returns from this helper only, so the calling test still goes on to its next
  // generator.
  if (!std::filesystem::exists(source_font) || std::system("python3 --version >/dev/null") != 0)
    GTEST_SKIP() << "the generator's source fonts or python3 are not installed";
  font_test::TempFolder tmp;
  const auto out = tmp.path() / "out";
  const std::string command =
      "python3 '" + std::string(LOKR_SOURCE_DIR) + "/tools/" + script + "' '" + out.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream a(out, std::ios::binary),
      b(std::string(LOKR_SOURCE_DIR) + "/" + committed, std::ios::binary);
  std::stringstream sa, sb;
  sa << a.rdbuf();
  sb << b.rdbuf();
  // Two files that could not be opened would both read as empty and compare equal, so the
  // committed one must have content.
  EXPECT_FALSE(sb.str().empty());
  // Comparing inside EXPECT_TRUE keeps a mismatch from printing both files whole, one of which is
  // binary.
  EXPECT_TRUE(sa.str() == sb.str()) << committed << " differs from what " << script << " writes";
}

TEST(FontFile, GeneratorsReproduceTheCommittedFiles) {
  ExpectGeneratorReproduces("make_title_fonts.py", "data/tmSrb.fon",
                            "/usr/share/fonts/X11/75dpi/timB14-ISO8859-1.pcf.gz");
  ExpectGeneratorReproduces("make_font_8x14.py", "src/platform/font_8x14_data.cpp",
                            "/usr/share/consolefonts/Uni2-Terminus14.psf.gz");
}

TEST(FontFile, ChecksumIsTheCommonCrc32) {
  EXPECT_EQ(FontFileCrc32(""), 0u);
  EXPECT_EQ(FontFileCrc32("123456789"), 0xCBF43926u);
}

// Damaged and hostile variants of the shipped file: each holds no fonts. Most are sealed
// again (length and checksum fitted), so the check that must catch them is the structural
// one the case names.
TEST(FontFile, DamagedOrHostileFilesHoldNoFonts) {
  const std::string real = ShippedFontFile();
  // The untouched file must be accepted first, or the cases below could be refused for a reason
  // they share instead of the one they name.
  ASSERT_EQ(ParseFontFile(real).size(), 6u);
  const size_t font0 = FontAt(real, 0);
  const size_t glyph0 = font0 + 32;  // the space of font 1
  // A font begins with a 32-byte header, followed by 95 glyph records of 6 bytes, so its bitmap
  // starts 602 bytes after font0.
  const size_t glyphs_end = font0 + 32 + 95 * 6;
  const uint32_t bitmap0 = Get(real, font0 + 28, 2);
  // The real file with one field changed, sealed again or not.
  const auto raw = [&](size_t at, int bytes, uint32_t value) {
    // Works on a fresh copy, so changes do not add up from case to case. Length and checksum keep
    // their old values, which is what the length and checksum cases need: sealing would repair
    // them.
    std::string f = real;
    Put(f, at, bytes, value);
    return f;
  };
  const auto with = [&](size_t at, int bytes, uint32_t value) {
    return Sealed(raw(at, bytes, value));
  };
  const auto size = static_cast<uint32_t>(real.size());
  // Directory entries start at byte 16 and take 8 bytes, offset then size. So 24 is the offset of
  // the second font, and 60 = 16 + 5 * 8 + 4 the size of the sixth. Several values sit just past a
  // limit: ascent 10 in a font 9 high, last code 31 when the first is 32, last code 127 with a
  // table of only 95 glyphs.
  const struct {
    const char* what;
    std::string bytes;
  } kCases[] = {
      {"empty", ""},
      {"header only", real.substr(0, 16)},
      {"half a header", real.substr(0, 9)},
      {"wrong magic", with(0, 1, 'X')},
      {"version 2", with(4, 2, 2)},
      {"no fonts", with(6, 2, 0)},
      {"one font more than the directory", with(6, 2, 7)},
      {"one font fewer", with(6, 2, 5)},
      {"huge font count", with(6, 2, 0xFFFF)},
      {"length field short", raw(8, 4, size - 1)},
      {"length field huge", raw(8, 4, 0xFFFFFFFF)},
      {"checksum wrong", raw(size / 2, 1, Get(real, size / 2, 1) ^ 1)},
      {"truncated by a byte", Sealed(real.substr(0, size - 1))},
      {"truncated in the directory", Sealed(real.substr(0, 30))},
      {"truncated in a font header", Sealed(real.substr(0, font0 + 20))},
      {"a trailing byte", Sealed(real + '\0')},
      {"font offset past the end", with(16, 4, 0xFFFFFFF0)},
      {"font size huge", with(20, 4, 0xFFFFFFFF)},
      {"font size zero", with(20, 4, 0)},
      {"fonts overlap", with(24, 4, Get(real, 24, 4) - 8)},
      {"last font past the end", with(60, 4, Get(real, 60, 4) + 1)},
      {"height 0", with(font0 + 24, 1, 0)},
      {"height 65", with(font0 + 24, 1, 65)},
      {"ascent above the height", with(font0 + 25, 1, 10)},
      {"last code before the first", with(font0 + 27, 1, 31)},
      {"more glyphs than the table", with(font0 + 27, 1, 127)},
      {"bitmap length one too long", with(font0 + 28, 2, bitmap0 + 1)},
      {"bitmap length zero", with(font0 + 28, 2, 0)},
      {"header reserved set", with(font0 + 30, 1, 1)},
      {"glyph reserved set", with(glyph0 + 3, 1, 1)},
      {"glyph wider than allowed", with(glyph0 + 1, 1, 65)},
      {"glyph rows past the bitmap", with(glyphs_end - 6 + 1, 1, 64)},
      {"glyph offset past the bitmap", with(glyph0 + 4, 2, 0xFFFF)},
      {"glyph offset at the bitmap's end", with(glyphs_end - 2, 2, bitmap0)},
      {"larger than a font file may be", Sealed(real + std::string(kMaxFontFileBytes, '\0'))},
  };
  for (const auto& c : kCases) {
    const std::string& bytes = c.bytes;
    EXPECT_TRUE(ParseFontFile(bytes).empty()) << c.what;
    // The toolbox must refuse the same bytes at each step: nothing registered, nothing loaded, no
    // width returned and a screen version equal to that of a new screen.
    FontToolbox t;
    EXPECT_EQ(t.AddFontData(bytes), 0) << c.what;
    EXPECT_EQ(t.LoadFontSet("n1 / n2 / n3 /n4 / n5 / n6"), 0) << c.what;
    GraphicsScreen g;
    t.UseFont(4);
    EXPECT_EQ(t.DrawFontText(g, 100, 100, "Select a Menu Item"), 0) << c.what;
    EXPECT_EQ(g.version(), GraphicsScreen().version()) << c.what;  // nothing drawn
  }
}

TEST(FontFile, EveryTruncationHoldsNoFonts) {
  // Every length through the headers and the first glyph table, then a sample.
  const std::string real = ShippedFontFile();
  // Goes byte by byte up to 1000, then in steps of 97 to save time. The full length is left out,
  // since that file is valid.
  for (size_t n = 0; n < real.size(); n += n < 1000 ? 1 : 97) {
    const std::string cut = real.substr(0, n);
    ASSERT_TRUE(ParseFontFile(cut).empty()) << n;
    // The unsealed cut still carries the old length, which gives it away. Sealed, it has to fail
    // on its structure.
    ASSERT_TRUE(ParseFontFile(Sealed(cut)).empty()) << n << " sealed";
  }
}

// Random damage with the checksum fitted again: whatever the parser accepts stays inside
// its own bitmaps, and drawing it anywhere stays inside the screen.
TEST(FontFile, RandomDamageNeverReadsOutsideTheFile) {
  const std::string real = ShippedFontFile();
  // The fixed seed makes a failing run repeatable.
  std::mt19937 random(1234);
  int accepted = 0;
  for (int round = 0; round < 1500; ++round) {
    std::string f = real;
    const int changes = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < changes; ++i) {
      // Mostly the headers and glyph tables, where damage matters.
      const size_t span = random() % 3 == 0 ? f.size() : std::min<size_t>(f.size(), 700);
      // Bytes 0 to 15 are spared: sealing rewrites the length and checksum there, and a changed
      // magic or version would only be refused at once.
      f[16 + random() % (span - 16)] = static_cast<char>(random());
    }
    const std::vector<BitmapFont> fonts = ParseFontFile(Sealed(f));
    // A refused file is a good outcome with nothing more to check. Accepted ones are counted,
    // because without any the bounds below would go untested.
    if (fonts.empty()) continue;
    ++accepted;
    GraphicsScreen g;
    for (const BitmapFont& font : fonts) {
      // Each row takes whole bytes, so a glyph 14 wide and 26 high needs 2 * 26 = 52 bytes from
      // its offset.
      for (const FontGlyph& glyph : font.glyphs)
        ASSERT_LE(glyph.offset + font.height * ((glyph.width + 7) / 8), font.bitmap.size());
    }
    FontToolbox t;
    t.AddFontData(Sealed(f));
    t.LoadFontSet("n1/n2/n3/n4/n5/n6");
    std::string all;
    // The string holds all 256 byte values, so codes for which the font has no glyph are drawn
    // too.
    for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
    for (int n = 1; n <= 6; ++n) {
      t.UseFont(n);
      // Positions run from -30 to 669 across and -30 to 369 down, so text crosses every edge of
      // the 640 by 350 screen. No expectation follows: the drawing only has to finish without a
      // fault.
      t.DrawFontText(g, static_cast<int>(random() % 700) - 30,
                     static_cast<int>(random() % 400) - 30, all);
    }
  }
  EXPECT_GT(accepted, 0);  // damage inside the bitmaps is not caught, and harmless
}

}  // namespace
}  // namespace lokr
