#pragma once
// The SVG writer: the picture as SVG 1.1 text. Text stays <text> elements (searchable
// and selectable in a browser), not glyph outlines; each polyline is one <path>.

#include <string>

#include "pictures/canvas.h"

namespace lokr::pictures {

class SvgCanvas final : public Canvas {
 public:
  // width and height in points.
  SvgCanvas(double width_pt, double height_pt, Rgb page);

  void FillRect(const Box& box, Rgb colour) override;
  void StrokeRect(const Box& box, const Pen& pen) override;
  void Polyline(std::span<const Point> points, const Pen& pen, std::string_view role,
                std::string_view name) override;
  void DataRect(const Box& box, Rgb colour, std::string_view role, std::string_view name) override;
  void Dot(Point centre, double radius, Rgb colour) override;
  void Text(Point baseline, std::string_view text, const Font& font, Rgb colour,
            Anchor anchor) override;
  void BeginClip(const Box& box) override;
  void EndClip() override;

  // The finished document; the canvas can take no more drawing after it.
  std::string Finish();

 private:
  std::string out_;
  int clips_ = 0;
  bool clipped_ = false;
};

// Text with the five XML special characters escaped.
std::string XmlEscaped(std::string_view text);

}  // namespace lokr::pictures
