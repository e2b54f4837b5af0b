/*
 * Paints into a page of one palette index per byte and keeps a grid of 80 by 25 text cells beside
 * it. Lines and boxes reach the page pixel by pixel through SetPixel, which tests the clip
 * rectangle, while FillRect trims its corners to that rectangle first and DrawChar ignores it.
 * Changes to the visible page raise version_, so a reader can compare two values to notice them.
 * Saving and restoring copy pixels and text cells together but leave the clip rectangle alone.
 */
#include "platform/graphics_screen.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "platform/font_8x14.h"

namespace lokr {

namespace {

// For each glyph row, the bytes of its lit pixels set: the leftmost pixel is the row's
// top bit and the lowest byte of the word.
constexpr std::array<uint64_t, 256> GlyphRowMasks() {
  // For example, the glyph row 0x81 lights pixels 0 and 7, which gives the word
  // 0xFF000000000000FF.
  std::array<uint64_t, 256> masks{};
  for (unsigned bits = 0; bits < 256; ++bits)
    for (unsigned k = 0; k < 8; ++k)
      if (bits & (0x80u >> k)) masks[bits] |= uint64_t{0xFF} << (8 * k);
  return masks;
}
constexpr std::array<uint64_t, 256> kGlyphRowMasks = GlyphRowMasks();
static_assert(std::endian::native == std::endian::little, "a word's lowest byte comes first");

}  // namespace

GraphicsScreen::GraphicsScreen()
    : pixels_(kGraphicsWidth * kGraphicsHeight, 0), spare_pixels_(pixels_) {}

void GraphicsScreen::Clear(int colour) {
  std::fill(pixels_.begin(), pixels_.end(), static_cast<uint8_t>(colour & 15));
  overlay_.fill(TextOverlayCell{});
  ClearClip();
  ++version_;
}

bool GraphicsScreen::Visible(int x, int y) const {
  return x >= clip_.x1 && x <= clip_.x2 && y >= clip_.y1 && y <= clip_.y2;
}

// The clip rectangle is kept within the screen or empty, so this one test also guards the index.
void GraphicsScreen::SetPixel(int x, int y, int colour) {
  if (!Visible(x, y)) return;
  pixels_[y * kGraphicsWidth + x] = static_cast<uint8_t>(colour & 15);
  ++version_;
}

int GraphicsScreen::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= kGraphicsWidth || y >= kGraphicsHeight) return -1;
  return pixels_[y * kGraphicsWidth + x];
}

void GraphicsScreen::PatternLine(int x1, int y1, int x2, int y2, int colour, uint16_t pattern) {
  // Bresenham from the first named end, so the pattern starts there.
  const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  int x = x1, y = y1;
  int bit = 15;
  for (;;) {
    // A clipped pixel still uses up its pattern bit, so clipping does not shift the dashes.
    if (pattern & (1u << bit)) SetPixel(x, y, colour);
    bit = (bit + 15) % 16;
    if (x == x2 && y == y2) break;
    // Both tests use the same e2, so one pass can step in x and y at once. From (0, 0) to (3, 1)
    // err starts at 2 and the pixels are (0, 0), (1, 0), (2, 1) and (3, 1).
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

void GraphicsScreen::Line(int x1, int y1, int x2, int y2, int colour) {
  PatternLine(x1, y1, x2, y2, colour, 0xFFFF);
}

void GraphicsScreen::Box(int x1, int y1, int x2, int y2, int colour, uint16_t pattern) {
  // A flat rectangle is one line; drawn as four edges, its return stroke would run the pattern
  // backwards and could fill the gaps.
  if (x1 == x2 || y1 == y2) {
    PatternLine(x1, y1, x2, y2, colour, pattern);
    return;
  }
  PatternLine(x1, y1, x2, y1, colour, pattern);
  PatternLine(x2, y1, x2, y2, colour, pattern);
  PatternLine(x2, y2, x1, y2, colour, pattern);
  PatternLine(x1, y2, x1, y1, colour, pattern);
}

void GraphicsScreen::FillRect(int x1, int y1, int x2, int y2, int colour) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = std::max(x1, clip_.x1);
  y1 = std::max(y1, clip_.y1);
  x2 = std::min(x2, clip_.x2);
  y2 = std::min(y2, clip_.y2);
  if (x1 > x2 || y1 > y2) return;
  for (int y = y1; y <= y2; ++y)
    std::fill_n(pixels_.begin() + y * kGraphicsWidth + x1, x2 - x1 + 1,
                static_cast<uint8_t>(colour & 15));
  ++version_;
}

void GraphicsScreen::SetClip(int x1, int y1, int x2, int y2, int fill, int border) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // The old clip goes first, since the border lies outside the new rectangle and might be cut off.
  ClearClip();
  // The border uses the corners before they are clamped, so a side beyond the screen is dropped
  // instead of being drawn at the screen's edge.
  if (border >= 0) Box(x1 - 1, y1 - 1, x2 + 1, y2 + 1, border);
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, kGraphicsWidth - 1);
  y2 = std::min(y2, kGraphicsHeight - 1);
  clip_ = {x1, y1, x2, y2};
  has_clip_ = true;
  if (fill >= 0) {
    FillRect(x1, y1, x2, y2, fill);
    // Text cells wholly inside the filled area are painted over: the cells from the first
    // that starts at or after the area's start to the last that ends within it.
    const int first_column = (x1 + kCellWidth - 1) / kCellWidth;
    // With x1 = 10 and x2 = 30 the first column is 17 / 8 = 2 and the last is 31 / 8 - 1 = 2, so
    // just the cell over pixels 16 to 23 is cleared.
    const int last_column = std::min((x2 + 1) / kCellWidth, 80) - 1;
    const int first_row = (y1 + kCellHeight - 1) / kCellHeight;
    const int last_row = std::min((y2 + 1) / kCellHeight, 25) - 1;
    for (int r = first_row; r <= last_row; ++r)
      for (int c = first_column; c <= last_column; ++c) overlay_[r * 80 + c] = TextOverlayCell{};
  }
}

void GraphicsScreen::ClearClip() {
  has_clip_ = false;
  clip_ = {0, 0, kGraphicsWidth - 1, kGraphicsHeight - 1};
}

void GraphicsScreen::DrawChar(int row, int column, int fg, int bg, uint8_t ch) {
  // No other bounds check comes before the memcpy; text that runs past column 80 is cut off here,
  // not wrapped.
  if (row < 1 || row > 25 || column < 1 || column > 80) return;
  const int x0 = (column - 1) * kCellWidth, y0 = (row - 1) * kCellHeight;
  const auto& glyph = kFont8x14[ch];
  // A glyph row at a time: its eight pixels as the bytes of one word, pixel k in byte k.
  constexpr uint64_t kEachByte = 0x0101010101010101;
  const uint64_t fg_bytes = kEachByte * static_cast<uint8_t>(fg & 15);
  const uint64_t bg_bytes = kEachByte * static_cast<uint8_t>(bg & 15);
  for (int gy = 0; gy < kCellHeight; ++gy) {
    const uint64_t on = kGlyphRowMasks[glyph[gy]];
    const uint64_t line = (on & fg_bytes) | (~on & bg_bytes);
    std::memcpy(pixels_.data() + (y0 + gy) * kGraphicsWidth + x0, &line, sizeof line);
  }
  overlay_[(row - 1) * 80 + (column - 1)] =
      TextOverlayCell{ch, static_cast<uint8_t>(fg & 15), static_cast<uint8_t>(bg & 15), true};
  ++version_;
}

void GraphicsScreen::DrawText(int row, int column, int fg, int bg, std::string_view text) {
  for (char c : text) DrawChar(row, column++, fg, bg, static_cast<uint8_t>(c));
}

void GraphicsScreen::MarkText(int row, int column, int fg, uint8_t ch) {
  if (row < 1 || row > 25 || column < 1 || column > 80) return;
  overlay_[(row - 1) * 80 + (column - 1)] =
      TextOverlayCell{ch, static_cast<uint8_t>(fg & 15), 0, true};
  ++version_;
}

void GraphicsScreen::ScrollTextUp(int fill) {
  constexpr size_t kRowPixels = static_cast<size_t>(kCellHeight) * kGraphicsWidth;
  // The ranges overlap, which std::copy allows because the destination starts before the source.
  std::copy(pixels_.begin() + kRowPixels, pixels_.end(), pixels_.begin());
  std::fill(pixels_.end() - kRowPixels, pixels_.end(), static_cast<uint8_t>(fill & 15));
  std::copy(overlay_.begin() + 80, overlay_.end(), overlay_.begin());
  std::fill(overlay_.end() - 80, overlay_.end(), TextOverlayCell{});
  ++version_;
}

void GraphicsScreen::SavePage() {
  spare_pixels_ = pixels_;
  spare_overlay_ = overlay_;
}

// The spare page is copied, not swapped, so it can be restored again.
void GraphicsScreen::RestorePage() {
  pixels_ = spare_pixels_;
  overlay_ = spare_overlay_;
  ++version_;
}

}  // namespace lokr
