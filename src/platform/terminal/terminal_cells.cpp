/*
 * Works out glyphs, colours and messages as plain values, with no terminal calls. TextGlyph and
 * GraphicsGlyph turn a cell into a ScreenGlyph in PC colours; ResolveColour then maps those
 * colours to what the terminal offers, and AsciiFallback replaces the character where Unicode
 * cannot be shown. The functions keep no state between calls, and the one lookup table for 256
 * colours is built at compile time.
 */
#include "platform/terminal/terminal_cells.h"

#include <sstream>

#include "platform/cp437.h"

namespace lokr {

namespace {

// The top rows of the four dot rows of a cell, and the row below the last.
constexpr std::array<int, 5> kDotRowEdges = {0, 3, 7, 10, kCellHeight};
constexpr int kDotWidth = kCellWidth / 2;

// Index of the largest count, skipping `skip`; -1 when every other count is 0.
int MostFrequent(const std::array<int, 16>& counts, int skip) {
  // Only a strictly larger count replaces the best, so a tie stays with the lower colour.
  int best = -1;
  for (int c = 0; c < 16; ++c)
    if (c != skip && counts[c] > 0 && (best < 0 || counts[c] > counts[best])) best = c;
  return best;
}

// ANSI colour numbers (red = 1, green = 2, blue = 4) of the PC colours 0..7.
constexpr std::array<int, 8> kAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

ScreenGlyph TextGlyph(const Cell& cell) {
  return {Cp437ToUnicode(cell.ch), static_cast<uint8_t>(cell.fg & 15),
          static_cast<uint8_t>(cell.bg & 7)};
}

uint8_t BrailleDot(int x, int y) {
  // The bottom dots were added to Unicode's numbering later, so the bits do not simply run on down
  // a column: (0, 3) is 0x40, while (1, 0) is 0x08.
  static constexpr uint8_t kDots[2][4] = {{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}};
  return kDots[x][y];
}

ScreenGlyph GraphicsGlyph(const GraphicsScreen& screen, int row, int column) {
  const uint8_t* pixels = screen.pixels();
  // Row 2, column 3 starts at pixel x 16, y 14.
  const int x0 = (column - 1) * kCellWidth, y0 = (row - 1) * kCellHeight;
  auto pixel = [&](int x, int y) { return pixels[(y0 + y) * kGraphicsWidth + x0 + x] & 15; };

  std::array<int, 16> counts{};
  for (int y = 0; y < kCellHeight; ++y)
    for (int x = 0; x < kCellWidth; ++x) ++counts[pixel(x, y)];

  const TextOverlayCell& text = screen.Overlay(row, column);
  if (text.set) {
    // The text's own colour is skipped, or a glyph with many lit pixels would become its own
    // background. When the cell holds no other colour, the overlay's stored background serves.
    const int under = MostFrequent(counts, text.fg);
    return {Cp437ToUnicode(text.ch), static_cast<uint8_t>(text.fg & 15),
            static_cast<uint8_t>(under >= 0 ? under : text.bg & 15)};
  }

  // Never -1: nothing is skipped, and the cell's 112 pixels all count towards some colour.
  const int bg = MostFrequent(counts, -1);
  const int fg = MostFrequent(counts, bg);
  // A cell of one colour is a space; its foreground is not seen.
  if (fg < 0) return {U' ', 7, static_cast<uint8_t>(bg)};
  // Only the cell's main colour lights dots: a dotted grid line under a curve would
  // otherwise thicken the curve with dots of the grid.
  uint8_t dots = 0;
  for (int dx = 0; dx < 2; ++dx)
    for (int dy = 0; dy < 4; ++dy) {
      bool lit = false;
      for (int y = kDotRowEdges[dy]; y < kDotRowEdges[dy + 1] && !lit; ++y)
        for (int x = dx * kDotWidth; x < (dx + 1) * kDotWidth && !lit; ++x) lit = pixel(x, y) == fg;
      if (lit) dots |= BrailleDot(dx, dy);
    }
  return {BrailleCharacter(dots), static_cast<uint8_t>(fg), static_cast<uint8_t>(bg)};
}

namespace {

// The nearest fixed xterm colour by squared distance; worked out once, when compiling.
constexpr int NearestXterm256(const Rgb& want) {
  constexpr int kLevels[6] = {0, 95, 135, 175, 215, 255};
  // Above any possible distance (at most 3 * 255 * 255 = 195075), so the first entry is always
  // taken.
  int best = 16, best_distance = 1 << 30;
  for (int i = 16; i < 256; ++i) {
    int r = 0, g = 0, b = 0;
    // 16..231 are a 6x6x6 cube with red the slowest digit, 232..255 a grey ramp. PC brown (170,
    // 85, 0) is nearest to levels 175, 95, 0, which is 16 + 3 * 36 + 1 * 6 + 0 = 130; light grey
    // (170, 170, 170) lies closer to the ramp's 168, entry 248.
    if (i < 232) {
      r = kLevels[(i - 16) / 36];
      g = kLevels[(i - 16) / 6 % 6];
      b = kLevels[(i - 16) % 6];
    } else {
      r = g = b = 8 + 10 * (i - 232);
    }
    const int d =
        (r - want.r) * (r - want.r) + (g - want.g) * (g - want.g) + (b - want.b) * (b - want.b);
    if (d < best_distance) {
      best = i;
      best_distance = d;
    }
  }
  return best;
}

constexpr std::array<int, 16> kXterm256 = [] {
  std::array<int, 16> table{};
  for (int c = 0; c < 16; ++c) table[c] = NearestXterm256(kPcPalette[c]);
  return table;
}();

}  // namespace

int Xterm256Index(int pc_colour) { return kXterm256[pc_colour & 15]; }

TerminalColour ResolveColour(int fg, int bg, ColourDepth depth) {
  fg &= 15;
  bg &= 15;
  switch (depth) {
    case ColourDepth::k256:
      return {Xterm256Index(fg), Xterm256Index(bg), false, false};
    case ColourDepth::k16:
      // Only the low three bits change order; the bright bit keeps its place, so PC 9 (bright
      // blue) becomes 4 + 8 = 12.
      return {kAnsi[fg & 7] + (fg & 8), kAnsi[bg & 7] + (bg & 8), false, false};
    case ColourDepth::k8:
      // Bold stands in for a bright foreground, but a bright background loses its brightness: 12
      // is shown as plain red, 1.
      return {kAnsi[fg & 7], kAnsi[bg & 7], fg >= 8, false};
    case ColourDepth::kMonochrome:
      break;
  }
  return {7, 0, fg >= 8, bg != 0};
}

char AsciiFallback(char32_t c) {
  if (c >= 0x20 && c < 0x7F) return static_cast<char>(c);
  switch (c) {
    case U'\u2500':
    case U'\u2550':
      return '-';
    case U'\u2502':
    case U'\u2551':
      return '|';
    case U'\u2191':
    case U'\u25B2':
      return '^';
    case U'\u2193':
    case U'\u25BC':
      return 'v';
    case U'\u2192':
    case U'\u25BA':
      return '>';
    case U'\u2190':
    case U'\u25C4':
      return '<';
    case U'\u00A0':
    case U'\u2800':
      return ' ';
    case U'\u03C0':
      return 'p';
    case U'\u2248':
      return '~';
    case U'\u00B1':
      return '+';
    case U'\u00B0':
      return 'o';
    default:
      break;
  }
  // The straight lines were answered in the switch above, so what reaches this range gets a plus.
  if (c >= 0x2500 && c <= 0x257F) return '+';  // box corners and joints
  if (c >= 0x2580 && c <= 0x259F) return '#';  // blocks and shades
  if (c > 0x2800 && c <= 0x28FF) return '.';   // braille dots
  return '?';
}

std::vector<std::string> TooSmallLines(int rows, int columns) {
  std::ostringstream text;
  text << "LOKR needs a terminal of at least 80x25 characters; this one is " << columns << "x"
       << rows << ". Please make it larger.";
  // At least 1: with a width of 0 the cutting loop below would remove nothing and never end.
  const size_t width = columns > 0 ? static_cast<size_t>(columns) : 1;
  std::vector<std::string> lines;
  std::istringstream words(text.str());
  std::string word, line;
  while (words >> word) {
    while (word.size() > width) {  // a word wider than the terminal is cut
      if (!line.empty()) lines.push_back(std::move(line));
      // A moved-from string has no certain content, so it is emptied before it is used again.
      line.clear();
      lines.push_back(word.substr(0, width));
      word.erase(0, width);
    }
    if (line.empty()) {
      line = word;
    } else if (line.size() + 1 + word.size() <= width) {
      line += ' ' + word;
    } else {
      lines.push_back(std::move(line));
      line = word;
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace lokr
