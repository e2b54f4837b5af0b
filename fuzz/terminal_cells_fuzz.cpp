// The terminal front-end's rendering without a terminal, on arbitrary screens and sizes:
// every text cell and every graphics cell as a glyph in PC colours, each checked against
// the rule it follows worked out here once more (the braille dots of a graphics cell
// without text, the colours), the terminal colours for every pair and colour depth, the
// ASCII stand-ins, and the too-small message for a series of terminal sizes as a resize
// storm gives them.
//
// The input: the number of sizes n, then n pairs of 16-bit rows and columns; the rest
// fills as many text cells (character, colour) and graphics cells (a pixel a nibble) as
// it covers, and every eleventh byte of it also writes a character into a graphics cell
// of the two top rows; its first byte is the colour pair resolved.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/terminal/terminal_cells.h"

namespace {

using lokr::kCellHeight;
using lokr::kCellWidth;

// The colour most pixels of the counted ones have, skipping `skip`; ties to the lower
// number; -1 when none.
int Commonest(const std::array<int, 16>& counts, int skip) {
  int best = -1;
  for (int c = 15; c >= 0; --c)
    if (c != skip && counts[c] > 0 && (best < 0 || counts[c] >= counts[best])) best = c;
  return best;
}

// The glyph of a graphics cell that holds no text, by the rule in its header.
lokr::ScreenGlyph ExpectedPixelGlyph(const uint8_t* pixels, int row, int column) {
  std::array<int, 16> counts{};
  auto pixel = [&](int x, int y) {
    return pixels[((row - 1) * kCellHeight + y) * lokr::kGraphicsWidth + (column - 1) * kCellWidth +
                  x] &
           15;
  };
  for (int y = 0; y < kCellHeight; ++y)
    for (int x = 0; x < kCellWidth; ++x) ++counts[pixel(x, y)];
  const int bg = Commonest(counts, -1);
  const int fg = Commonest(counts, bg);
  if (fg < 0) return {U' ', 7, static_cast<uint8_t>(bg)};
  // Blocks 4 wide; 3, 4, 3, 4 high; the dots numbered down the left column, then the
  // right, then the two bottom ones.
  static constexpr int kTop[5] = {0, 3, 7, 10, 14};
  static constexpr int kBit[2][4] = {{0, 1, 2, 6}, {3, 4, 5, 7}};
  unsigned dots = 0;
  for (int dx = 0; dx < 2; ++dx)
    for (int dy = 0; dy < 4; ++dy)
      for (int y = kTop[dy]; y < kTop[dy + 1]; ++y)
        for (int x = dx * 4; x < dx * 4 + 4; ++x)
          if (pixel(x, y) == fg) dots |= 1u << kBit[dx][dy];
  return {static_cast<char32_t>(0x2800 + dots), static_cast<uint8_t>(fg), static_cast<uint8_t>(bg)};
}

void CheckTooSmall(int rows, int columns) {
  const std::vector<std::string> lines = lokr::TooSmallLines(rows, columns);
  std::ostringstream want;
  want << "LOKR needs a terminal of at least 80x25 characters; this one is " << columns << "x"
       << rows << ". Please make it larger.";
  const size_t width = columns > 0 ? static_cast<size_t>(columns) : 1;
  std::string joined, words;
  for (const std::string& line : lines) {
    if (line.empty() || line.size() > width || line.front() == ' ' || line.back() == ' ')
      __builtin_trap();
    joined += line;
  }
  for (char c : want.str())
    if (c != ' ') words += c;
  // Only blanks are dropped at the breaks; no character is lost or added.
  std::string kept;
  for (char c : joined)
    if (c != ' ') kept += c;
  if (kept != words) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  size_t at = 0;
  const size_t sizes = size > 0 ? data[at++] % 16 : 0;
  for (size_t i = 0; i < sizes && at + 4 <= size; ++i, at += 4) {
    int16_t rows, columns;
    std::memcpy(&rows, data + at, 2);
    std::memcpy(&columns, data + at + 2, 2);
    CheckTooSmall(rows, columns);
  }
  const uint8_t* fill = data + at;
  const size_t fill_size = size - at;
  if (fill_size == 0) return 0;

  // As many cells as the input fills, text cells two bytes each, graphics cells 56 (a
  // pixel a nibble); the pixels of the other graphics cells stay 0.
  const int cell_count = lokr::kTextRows * lokr::kTextColumns;
  const int text_cells = static_cast<int>(std::min<size_t>(cell_count, fill_size / 2 + 1));
  const int graphics_cells = static_cast<int>(std::min<size_t>(cell_count, fill_size / 56 + 1));
  static lokr::TextScreen text;
  static lokr::GraphicsScreen graphics;
  graphics.Clear();
  size_t next = 0;
  auto byte = [&] { return fill[next++ % fill_size]; };
  for (int i = 0; i < graphics_cells; ++i) {
    const int x0 = i % lokr::kTextColumns * kCellWidth, y0 = i / lokr::kTextColumns * kCellHeight;
    for (int y = 0; y < kCellHeight; ++y)
      for (int x = 0; x < kCellWidth; x += 2) {
        const uint8_t b = byte();
        graphics.SetPixel(x0 + x, y0 + y, b & 15);
        graphics.SetPixel(x0 + x + 1, y0 + y, b >> 4);
      }
  }
  for (size_t i = 0; i + 2 < fill_size; i += 11)
    graphics.DrawChar(fill[i] % 2 + 1, fill[i + 1] % lokr::kTextColumns + 1, fill[i + 2] & 15,
                      fill[i + 2] >> 4, fill[i]);
  next = 0;
  for (int i = 0; i < text_cells; ++i) {
    const uint8_t ch = byte(), colour = byte();
    text.Set(i / lokr::kTextColumns + 1, i % lokr::kTextColumns + 1,
             lokr::Cell{ch, static_cast<uint8_t>(colour & 15), static_cast<uint8_t>(colour >> 4)});
  }

  for (int i = 0; i < text_cells; ++i) {
    const lokr::Cell& cell = text.At(i / lokr::kTextColumns + 1, i % lokr::kTextColumns + 1);
    const lokr::ScreenGlyph t = lokr::TextGlyph(cell);
    if (t.ch != lokr::Cp437ToUnicode(cell.ch) || t.fg != (cell.fg & 15) || t.bg != (cell.bg & 7))
      __builtin_trap();
  }
  // The filled cells, and the two top rows where the text is.
  for (int i = 0; i < std::max(graphics_cells, 2 * lokr::kTextColumns); ++i) {
    const int row = i / lokr::kTextColumns + 1, column = i % lokr::kTextColumns + 1;
    const lokr::ScreenGlyph g = lokr::GraphicsGlyph(graphics, row, column);
    if (g.fg > 15 || g.bg > 15) __builtin_trap();
    const lokr::TextOverlayCell& o = graphics.Overlay(row, column);
    if (o.set) {
      if (g.ch != lokr::Cp437ToUnicode(o.ch) || g.fg != (o.fg & 15)) __builtin_trap();
    } else if (!(g == ExpectedPixelGlyph(graphics.pixels(), row, column))) {
      __builtin_trap();
    }
    const char ascii = lokr::AsciiFallback(g.ch);
    if (ascii < 0x20 || ascii > 0x7E) __builtin_trap();
  }

  const uint8_t fg = fill[0] & 15, bg = fill[0] >> 4;
  for (lokr::ColourDepth depth : {lokr::ColourDepth::kMonochrome, lokr::ColourDepth::k8,
                                  lokr::ColourDepth::k16, lokr::ColourDepth::k256}) {
    const lokr::TerminalColour c = lokr::ResolveColour(fg, bg, depth);
    const int limit = depth == lokr::ColourDepth::k256  ? 256
                      : depth == lokr::ColourDepth::k16 ? 16
                                                        : 8;
    if (c.fg < 0 || c.fg >= limit || c.bg < 0 || c.bg >= limit) __builtin_trap();
    if (depth == lokr::ColourDepth::k256 && (c.fg < 16 || c.bg < 16)) __builtin_trap();
  }
  for (size_t i = 0; i + 3 < fill_size; i += 4) {
    uint32_t c;
    std::memcpy(&c, fill + i, 4);
    const char ascii = lokr::AsciiFallback(static_cast<char32_t>(c));
    if (ascii < 0x20 || ascii > 0x7E) __builtin_trap();
  }
  return 0;
}
