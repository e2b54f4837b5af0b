#pragma once
// The cairo surfaces: a PDF page in points and a PNG image in pixels, anti-aliased.

#include <string>

#include "pictures/cairo_library.h"
#include "pictures/canvas.h"

namespace lokr::pictures {

class CairoCanvas final : public Canvas {
 public:
  enum class Kind { kPdf, kPng };
  // width and height in points (PDF) or pixels (PNG). Raises failure 7 when cairo
  // cannot make the surface, 5 when cairo cannot be loaded.
  CairoCanvas(Kind kind, double width, double height, Rgb page);
  ~CairoCanvas() override;
  CairoCanvas(const CairoCanvas&) = delete;
  CairoCanvas& operator=(const CairoCanvas&) = delete;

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

  // The bytes of the finished file; raises the numbered failure when cairo failed.
  std::string Finish();

 private:
  void SetPen(const Pen& pen);

  const CairoLibrary& lib_;
  Kind kind_;
  std::string bytes_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  bool clipped_ = false;
};

}  // namespace lokr::pictures
