#pragma once
// What the terminal front-end shows in each of the 80x25 character cells, worked out
// without a terminal: the glyph and PC colours of a text-screen cell or of an 8x14-pixel
// graphics cell (its text, or its pixels as braille dots), the terminal colours that show
// the PC palette best, and the message for a terminal that is too small.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics_screen.h"
#include "platform/text_screen.h"

namespace lokr {

// One character cell as shown: a Unicode character in a PC foreground and background.
struct ScreenGlyph {
  char32_t ch = U' ';
  uint8_t fg = 7;
  uint8_t bg = 0;
  bool operator==(const ScreenGlyph&) const = default;
};

ScreenGlyph TextGlyph(const Cell& cell);

// A graphics cell (1-based row and column of the 8x14 grid). Text written in the cell is
// shown as text, on the colour most of the cell's other pixels have. Otherwise the cell's
// most frequent colour is its background and the 2x4 braille dots stand for the pixel
// blocks (4 wide; 3, 4, 3, 4 high) holding any other colour, drawn in the most frequent
// of those colours. Ties go to the lower colour number.
ScreenGlyph GraphicsGlyph(const GraphicsScreen& screen, int row, int column);

// The braille pattern character for dots set in `dots`, bit 0 the top left dot, bit 1 the
// one under it ... (the Unicode dot numbering: 1, 2, 3 down the left, 4, 5, 6 down the right,
// 7 and 8 at the bottom).
constexpr char32_t BrailleCharacter(uint8_t dots) { return U'\u2800' + dots; }
// The bit of the dot in column x (0..1) and row y (0..3) of a braille character.
uint8_t BrailleDot(int x, int y);

struct Rgb {
  uint8_t r, g, b;
};
// The 16 colours of the PC text palette.
inline constexpr std::array<Rgb, 16> kPcPalette = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

// The colour of the fixed part (16..255) of the xterm 256-colour palette nearest to a
// PC colour. The first 16 entries are left out: terminals let users change them.
int Xterm256Index(int pc_colour);

enum class ColourDepth { kMonochrome, k8, k16, k256 };

// Terminal colour numbers and attributes that show a PC colour pair: exact palette
// entries on 256-colour terminals; the ANSI colours otherwise, with bold for the bright
// foregrounds where only 8 exist; reverse video for a coloured background in monochrome.
struct TerminalColour {
  int fg = 7;
  int bg = 0;
  bool bold = false;
  bool reverse = false;
  bool operator==(const TerminalColour&) const = default;
};
TerminalColour ResolveColour(int fg, int bg, ColourDepth depth);

// A stand-in from printable ASCII for terminals that cannot show Unicode.
char AsciiFallback(char32_t c);

// The lines of the message shown while the terminal is smaller than 80x25, wrapped to
// its width.
std::vector<std::string> TooSmallLines(int rows, int columns);

}  // namespace lokr
