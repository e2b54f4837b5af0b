#pragma once
// What a picture is drawn with: filled and outlined rectangles, polylines with a pen,
// dots and text lines, inside an optional clip rectangle. The SVG writer and the cairo
// surfaces (PDF, PNG) implement it, so every format draws the same picture.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace lokr::pictures {

struct Rgb {
  uint8_t r, g, b;
  bool operator==(const Rgb&) const = default;
};

struct Point {
  double x, y;
};

struct Box {
  double left, top, right, bottom;
  double width() const { return right - left; }
  double height() const { return bottom - top; }
};

// Width and dash lengths in picture units; no dashes draws a solid line.
struct Pen {
  Rgb colour;
  double width;
  std::vector<double> dashes;
};

enum class Anchor { kStart, kMiddle, kEnd };

struct Font {
  double size;
  bool bold = false;
};

class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual void FillRect(const Box& box, Rgb colour) = 0;
  virtual void StrokeRect(const Box& box, const Pen& pen) = 0;
  // `role` names what the line is ("curve", "grid", "marker", ...); `name` tells curves
  // apart. The SVG writer keeps both as attributes so the file can be read back.
  virtual void Polyline(std::span<const Point> points, const Pen& pen, std::string_view role,
                        std::string_view name) = 0;
  // A filled rectangle that stands for a number, such as a histogram's bar; like a
  // polyline's, `role` and `name` are kept in SVG.
  virtual void DataRect(const Box& box, Rgb colour, std::string_view role,
                        std::string_view name) = 0;
  virtual void Dot(Point centre, double radius, Rgb colour) = 0;
  // One line of UTF-8 text on its baseline.
  virtual void Text(Point baseline, std::string_view text, const Font& font, Rgb colour,
                    Anchor anchor) = 0;
  virtual void BeginClip(const Box& box) = 0;
  virtual void EndClip() = 0;
};

}  // namespace lokr::pictures
