#pragma once
// Pieces the plot pages share: the plot rectangle, pixel rounding, dotted grid lines and
// text in the 8x14 cells of the graphics screen.

#include <cmath>
#include <cstdint>
#include <string_view>

#include "core/checked_math.h"
#include "platform/graphics_screen.h"

namespace lokr::plot {

// The plot rectangle of a page and the size of its grid divisions, in pixels.
struct PlotFrame {
  int left, right, top, bottom;
  int x_division, y_division;
};

inline constexpr uint16_t kDottedPattern = 0x1111;  // every fourth pixel lit

// A pixel coordinate: nearest integer, ties to even. Values far outside the screen are
// held at the integer range of the drawing calls.
inline int PixelRound(Real v) {
  const Real r = std::nearbyint(v);
  if (!(r >= -32768)) return -32768;
  if (r > 32767) return 32767;
  return static_cast<int>(r);
}
// The same for a value a double holds exactly (a float, or a float and a small integer),
// without the long double's slower rounding.
inline int PixelRound(double v) {
  const double r = std::nearbyint(v);
  if (!(r >= -32768)) return -32768;
  if (r > 32767) return 32767;
  return static_cast<int>(r);
}

// Text on black in the graphics screen's text cells (not clipped).
inline void PlotText(GraphicsScreen& g, int row, int column, int colour, std::string_view text) {
  g.DrawText(row, column, colour, 0, text);
}

// A fixed text of a plot page: position, colour and code page 437 bytes.
struct PlotLabel {
  int row, column, colour;
  std::string_view text;
};

// A zero-width rectangle outline drawn with the dotted pattern: one grid line that
// starts its pattern at (x1, y1).
inline void DottedLine(GraphicsScreen& g, int x1, int y1, int x2, int y2, int colour) {
  g.Box(x1, y1, x2, y2, colour, kDottedPattern);
}

}  // namespace lokr::plot
