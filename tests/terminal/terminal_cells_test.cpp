#include "platform/terminal/terminal_cells.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lokr {
namespace {

// Pixel (x, y) of the 8x14 cell at (row, column).
void Dot(GraphicsScreen& g, int row, int column, int x, int y, int colour) {
  g.SetPixel((column - 1) * kCellWidth + x, (row - 1) * kCellHeight + y, colour);
}

TEST(GraphicsGlyph, PixelsBecomeBrailleDots) {
  GraphicsScreen g;
  // (1, 2): a yellow line along the top pixel row.
  g.Line(8, 0, 15, 0, 14);
  // (2, 1): a light red line down the left edge.
  g.Line(0, 14, 0, 27, 12);
  // (2, 2): one pixel in the right half, third dot row.
  Dot(g, 2, 2, 5, 8, 10);
  // (1, 3): blue with one yellow pixel at the bottom left.
  g.FillRect(16, 0, 23, 13, 1);
  Dot(g, 1, 3, 0, 13, 14);
  // (1, 4): exactly half blue (left) and half red (right): the lower number is background.
  g.FillRect(24, 0, 27, 13, 1);
  g.FillRect(28, 0, 31, 13, 4);
  // (1, 5): a solid yellow diagonal crossing a sparse grey grid: the curve's colour wins.
  g.Line(32, 0, 39, 13, 14);
  g.PatternLine(32, 6, 39, 6, 8, 0x1111);

  const struct {
    int row, column;
    ScreenGlyph glyph;
  } kCases[] = {
      {1, 1, {U' ', 7, 0}},
      {1, 2, {BrailleCharacter(0x01 | 0x08), 14, 0}},
      {2, 1, {BrailleCharacter(0x01 | 0x02 | 0x04 | 0x40), 12, 0}},
      {2, 2, {BrailleCharacter(0x20), 10, 0}},
      {1, 3, {BrailleCharacter(0x40), 14, 1}},
      {1, 4, {BrailleCharacter(0x08 | 0x10 | 0x20 | 0x80), 4, 1}},
      {1, 5, {BrailleCharacter(0x01 | 0x02 | 0x20 | 0x80), 14, 0}},  // the diagonal alone
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
    EXPECT_EQ(GraphicsGlyph(g, c.row, c.column), c.glyph);
  }
}

TEST(GraphicsGlyph, DotRowsCoverThreeOrFourPixelRows) {
  // Pixel rows 0-2, 3-6, 7-9 and 10-13 light the four dot rows; columns 0-3 and 4-7 the two
  // dot columns.
  const struct {
    int x, y;
    uint8_t dot;
  } kCases[] = {
      {0, 0, 0x01}, {3, 2, 0x01},  {0, 3, 0x02},  {2, 6, 0x02}, {1, 7, 0x04},
      {3, 9, 0x04}, {0, 10, 0x40}, {3, 13, 0x40}, {4, 0, 0x08}, {7, 3, 0x10},
      {5, 9, 0x20}, {6, 10, 0x80}, {7, 13, 0x80},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    GraphicsScreen g;
    Dot(g, 5, 7, c.x, c.y, 3);
    EXPECT_EQ(GraphicsGlyph(g, 5, 7), (ScreenGlyph{BrailleCharacter(c.dot), 3, 0}));
  }
}

TEST(GraphicsGlyph, TextCellsShowTheirCharacters) {
  GraphicsScreen g;
  g.SetClip(0, 0, 639, 349, 6, -1);  // a brown page
  g.ClearClip();
  g.DrawText(3, 10, 15, 1, "A\xe3");  // white on blue, painted in the 8x14 font
  g.MarkText(4, 10, 14, 'F');         // drawn in another font over the brown page
  g.Line(0, 42, 639, 42, 12);         // a line through the first text row
  EXPECT_EQ(GraphicsGlyph(g, 3, 10), (ScreenGlyph{U'A', 15, 1}));
  EXPECT_EQ(GraphicsGlyph(g, 3, 11), (ScreenGlyph{U'\u03C0', 15, 1}));
  EXPECT_EQ(GraphicsGlyph(g, 4, 10), (ScreenGlyph{U'F', 14, 6}));
  EXPECT_EQ(GraphicsGlyph(g, 4, 11), (ScreenGlyph{BrailleCharacter(0x01 | 0x08), 12, 6}));
}

TEST(TextGlyph, ShowsTheCellInItsColours) {
  EXPECT_EQ(TextGlyph(Cell{201, 15, 0}), (ScreenGlyph{U'\u2554', 15, 0}));
  EXPECT_EQ(TextGlyph(Cell{0, 7, 1}), (ScreenGlyph{U' ', 7, 1}));
}

TEST(TerminalColours, PcPaletteOnXterm256) {
  // Nearest entries of the colour cube and grey ramp: #0000af for blue, #af5f00 for brown,
  // #a8a8a8 and #585858 for the greys.
  const int kExpected[16] = {16,  19, 34, 37, 124, 127, 130, 248,
                             240, 63, 83, 87, 203, 207, 227, 231};
  for (int c = 0; c < 16; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(Xterm256Index(c), kExpected[c]);
  }
  EXPECT_EQ(ResolveColour(14, 1, ColourDepth::k256), (TerminalColour{227, 19, false, false}));
}

TEST(TerminalColours, FewerColours) {
  // ANSI order swaps blue and red, cyan and brown (yellow).
  EXPECT_EQ(ResolveColour(1, 4, ColourDepth::k16), (TerminalColour{4, 1, false, false}));
  EXPECT_EQ(ResolveColour(12, 3, ColourDepth::k16), (TerminalColour{9, 6, false, false}));
  EXPECT_EQ(ResolveColour(11, 9, ColourDepth::k16), (TerminalColour{14, 12, false, false}));
  // Eight colours: bright foregrounds by bold, backgrounds modulo 8.
  EXPECT_EQ(ResolveColour(14, 6, ColourDepth::k8), (TerminalColour{3, 3, true, false}));
  EXPECT_EQ(ResolveColour(8, 0, ColourDepth::k8), (TerminalColour{0, 0, true, false}));
  EXPECT_EQ(ResolveColour(7, 9, ColourDepth::k8), (TerminalColour{7, 4, false, false}));
  EXPECT_EQ(ResolveColour(0, 7, ColourDepth::kMonochrome), (TerminalColour{7, 0, false, true}));
  EXPECT_EQ(ResolveColour(15, 0, ColourDepth::kMonochrome), (TerminalColour{7, 0, true, false}));
}

TEST(TerminalColours, AsciiStandIns) {
  EXPECT_EQ(AsciiFallback(U'x'), 'x');
  EXPECT_EQ(AsciiFallback(U'\u2550'), '-');
  EXPECT_EQ(AsciiFallback(U'\u2551'), '|');
  EXPECT_EQ(AsciiFallback(U'\u2554'), '+');
  EXPECT_EQ(AsciiFallback(BrailleCharacter(0x12)), '.');
  EXPECT_EQ(AsciiFallback(U'\u00E9'), '?');
}

TEST(TooSmallLines, WrapsTheMessageToTheTerminal) {
  const std::string full =
      "LOKR needs a terminal of at least 80x25 characters; this one is 40x10. Please make it "
      "larger.";
  const std::vector<std::string> lines = TooSmallLines(10, 40);
  std::string joined;
  for (const std::string& line : lines) {
    EXPECT_LE(line.size(), 40u);
    joined += (joined.empty() ? "" : " ") + line;
  }
  EXPECT_EQ(joined, full);
  EXPECT_EQ(lines.front(), "LOKR needs a terminal of at least 80x25");
  for (const std::string& line : TooSmallLines(3, 6)) EXPECT_LE(line.size(), 6u);
  EXPECT_EQ(TooSmallLines(24, 200).size(), 1u);
}

}  // namespace
}  // namespace lokr
