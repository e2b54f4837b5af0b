#pragma once
// What the window shows, worked out without SDL: the display drawn into a 640x350 frame
// of 0xAARRGGBB pixels, the text cursor, and where and how large the picture sits in the
// window (4:3, letterboxed) with the whole-number pre-scale of the sharp scaler.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/display.h"

namespace lokr::sdl {

inline constexpr int kFrameWidth = kGraphicsWidth;    // 80 cells of 8 pixels
inline constexpr int kFrameHeight = kGraphicsHeight;  // 25 cells of 14 pixels

// The 16 colours of the PC palette as 0xRRGGBB.
inline constexpr std::array<uint32_t, 16> kPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

inline constexpr uint32_t Opaque(uint32_t rgb) { return 0xFF000000u | rgb; }

using Frame = std::vector<uint32_t>;  // kFrameWidth * kFrameHeight pixels, row by row

// The shown screen of the display, without the text cursor.
void DrawDisplay(const Display& display, Frame& frame);

// The text cursor: an underline over two pixel rows near the foot of its cell, in the
// cell's foreground colour.
struct CursorMark {
  bool shown = false;
  int x = 0, y = 0;  // top left pixel of the underline
  uint32_t colour = 0;
  bool operator==(const CursorMark&) const = default;
};
inline constexpr int kCursorWidth = kCellWidth;
inline constexpr int kCursorHeight = 2;
inline constexpr int kCursorTop = 11;  // glyph row of the underline's first line
CursorMark CursorOf(const Display& display);
void DrawCursor(const CursorMark& cursor, Frame& frame);

struct Size {
  int w = 0, h = 0;
  bool operator==(const Size&) const = default;
};
struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Rect&) const = default;
};

// The largest 4:3 rectangle centred in an output of the given size: the 640x350 picture
// filled a 4:3 monitor, so its pixels are taller than wide.
Rect PictureRect(Size output);

// The whole-number factor the frame is first enlarged by (nearest neighbour) before the
// final, linear step to `picture_size`: the next multiple at or above the picture, so the
// linear step only ever shrinks by less than half and an edge blends over at most one
// output pixel.
int PrescaleFactor(int picture_size, int frame_size);

// The window's first size: 1280x960, made smaller (still 4:3) to fit the usable part of
// the desktop with room for a title bar.
Size InitialWindowSize(Size usable);

}  // namespace lokr::sdl
