/*
 * Turns the display into frame pixels and works out the window geometry, all in integer
 * arithmetic. DrawDisplay overwrites the whole frame from either the graphics pixels or the text
 * cells, so it has to run before DrawCursor, which paints over it with the mark CursorOf took from
 * the display. The sizing functions share no state with the drawing and depend only on their
 * arguments.
 */
#include "platform/sdl/sdl_picture.h"

#include <algorithm>

#include "platform/font_8x14.h"

namespace lokr::sdl {

namespace {

void DrawText(const TextScreen& text, Frame& frame) {
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < kTextColumns; ++column) {
      const Cell& cell = text.At(row + 1, column + 1);
      const uint32_t fg = Opaque(kPalette[cell.fg & 15]);
      const uint32_t bg = Opaque(kPalette[cell.bg & 7]);  // backgrounds show modulo 8
      const Glyph8x14& glyph = kFont8x14[cell.ch];
      for (int y = 0; y < kCellHeight; ++y) {
        uint32_t* out = &frame[(row * kCellHeight + y) * kFrameWidth + column * kCellWidth];
        // Bit 7 of a glyph row is its leftmost pixel.
        const unsigned bits = glyph[y];
        for (int x = 0; x < kCellWidth; ++x) out[x] = (bits & (0x80u >> x)) ? fg : bg;
      }
    }
  }
}

void DrawGraphics(const GraphicsScreen& graphics, Frame& frame) {
  const uint8_t* pixels = graphics.pixels();
  for (int i = 0; i < kFrameWidth * kFrameHeight; ++i) frame[i] = Opaque(kPalette[pixels[i] & 15]);
}

}  // namespace

void DrawDisplay(const Display& display, Frame& frame) {
  // Both drawing functions index the frame unchecked, so it needs its full size first.
  frame.resize(kFrameWidth * kFrameHeight);
  if (display.graphics_mode())
    DrawGraphics(display.graphics, frame);
  else
    DrawText(display.text, frame);
}

CursorMark CursorOf(const Display& display) {
  const TextScreen& text = display.text;
  if (display.graphics_mode() || !text.cursor_visible()) return {};
  // After a write that ends in the last column the cursor waits past it; show it there.
  const int row = std::clamp(text.cursor_row(), 1, kTextRows);
  const int column = std::clamp(text.cursor_column(), 1, kTextColumns);
  CursorMark mark;
  mark.shown = true;
  mark.x = (column - 1) * kCellWidth;
  mark.y = (row - 1) * kCellHeight + kCursorTop;
  mark.colour = Opaque(kPalette[text.At(row, column).fg & 15]);
  return mark;
}

void DrawCursor(const CursorMark& cursor, Frame& frame) {
  if (!cursor.shown) return;
  for (int y = 0; y < kCursorHeight; ++y)
    for (int x = 0; x < kCursorWidth; ++x)
      frame[(cursor.y + y) * kFrameWidth + cursor.x + x] = cursor.colour;
}

Rect PictureRect(Size output) {
  Rect r;
  if (output.w * 3 >= output.h * 4) {  // wider than 4:3: bars left and right
    r.h = output.h;
    // An output of 1920x1080 gives 1440x1080 at x 240.
    r.w = (output.h * 4 + 1) / 3;  // rounded to the nearest pixel
  } else {
    r.w = output.w;
    r.h = (output.w * 3 + 2) / 4;
  }
  r.x = (output.w - r.w) / 2;
  r.y = (output.h - r.h) / 2;
  return r;
}

int PrescaleFactor(int picture_size, int frame_size) {
  // Rounds up: 960 over 350 gives 3; an empty picture still gives 1.
  return std::max(1, (picture_size + frame_size - 1) / frame_size);
}

Size InitialWindowSize(Size usable) {
  constexpr int kTitleBar = 64;
  int h = std::min({960, usable.h - kTitleBar, usable.w * 3 / 4});
  // The minimum wins even over a smaller desktop.
  h = std::max(h, 240);
  // A multiple of 3 keeps the width exact: a usable 1366x768 gives 704, then 702, so 936x702.
  h -= h % 3;
  return {h * 4 / 3, h};
}

}  // namespace lokr::sdl
