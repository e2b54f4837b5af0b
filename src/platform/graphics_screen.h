#pragma once
// The 640x350 16-colour graphics surface, in memory: indexed pixels on two pages (the
// visible one and a spare one for pop-ups), lines with a 16-bit pattern, a clip
// rectangle that is filled and bordered when set, pixel reads, and text in 8x14 cells.
// Text written in cells is also kept as characters, so a terminal can show it as text.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace lokr {

inline constexpr int kGraphicsWidth = 640;
inline constexpr int kGraphicsHeight = 350;
inline constexpr int kCellWidth = 8;
inline constexpr int kCellHeight = 14;

struct TextOverlayCell {
  uint8_t ch = 0;
  uint8_t fg = 0;
  uint8_t bg = 0;
  bool set = false;
};

class GraphicsScreen {
 public:
  struct Rect {
    int x1, y1, x2, y2;
  };

  GraphicsScreen();

  void Clear(int colour = 0);  // the whole page; removes the clip rectangle

  // Pixels inside the clip rectangle (the whole screen when none is set).
  void SetPixel(int x, int y, int colour);
  // Colour 0..15 of a pixel, or -1 outside the screen; ignores the clip rectangle.
  int GetPixel(int x, int y) const;

  void Line(int x1, int y1, int x2, int y2, int colour);
  // A line whose pixels follow a 16-bit pattern, most significant bit first, starting at
  // (x1, y1): with 0x1111 the 4th, 8th, ... pixel is lit.
  void PatternLine(int x1, int y1, int x2, int y2, int colour, uint16_t pattern);
  // A rectangle outline with a line pattern (each edge starts the pattern anew).
  void Box(int x1, int y1, int x2, int y2, int colour, uint16_t pattern = 0xFFFF);
  // Every pixel of the rectangle in one colour, inside the clip rectangle.
  void FillRect(int x1, int y1, int x2, int y2, int colour);

  // Sets the clip rectangle, fills it and draws a one-pixel border just outside it.
  // A negative colour skips the fill or the border.
  void SetClip(int x1, int y1, int x2, int y2, int fill, int border);
  void ClearClip();
  bool has_clip() const { return has_clip_; }
  Rect clip() const { return clip_; }

  // Text in 8x14 cells at (row, column), 1-based; not clipped.
  void DrawText(int row, int column, int fg, int bg, std::string_view text);
  void DrawChar(int row, int column, int fg, int bg, uint8_t ch);
  // Records a character for a cell without painting (text drawn in other fonts).
  void MarkText(int row, int column, int fg, uint8_t ch);
  // Moves the page and its text cells up one text row (14 pixels), as a console scrolls;
  // the bottom row is filled with `fill` and holds no text.
  void ScrollTextUp(int fill);
  const TextOverlayCell& Overlay(int row, int column) const {
    return overlay_[(row - 1) * 80 + (column - 1)];
  }

  void SavePage();     // visible page to the spare page
  void RestorePage();  // spare page back to the visible page

  const uint8_t* pixels() const { return pixels_.data(); }
  uint64_t version() const { return version_; }

 private:
  bool Visible(int x, int y) const;

  std::vector<uint8_t> pixels_;
  std::vector<uint8_t> spare_pixels_;
  std::array<TextOverlayCell, 80 * 25> overlay_{};
  std::array<TextOverlayCell, 80 * 25> spare_overlay_{};
  bool has_clip_ = false;
  Rect clip_{0, 0, kGraphicsWidth - 1, kGraphicsHeight - 1};
  uint64_t version_ = 0;
};

}  // namespace lokr
