#include "pictures/svg_canvas.h"

#include <cstdio>

namespace lokr::pictures {

namespace {

// Coordinates to a hundredth of a point: finer than any viewer shows, and short.
std::string Num(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", v);
  std::string s = text;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
  return s;
}

std::string Hex(Rgb c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
  return text;
}

std::string StrokeAttributes(const Pen& pen) {
  std::string s = " fill=\"none\" stroke=\"" + Hex(pen.colour) + "\" stroke-width=\"" +
                  Num(pen.width) + "\" stroke-linejoin=\"round\"";
  if (!pen.dashes.empty()) {
    s += " stroke-dasharray=\"";
    for (size_t i = 0; i < pen.dashes.size(); ++i) s += (i ? "," : "") + Num(pen.dashes[i]);
    s += "\"";
  }
  return s;
}

}  // namespace

std::string XmlEscaped(std::string_view text) {
  std::string s;
  for (const char c : text) {
    switch (c) {
      case '&':
        s += "&amp;";
        break;
      case '<':
        s += "&lt;";
        break;
      case '>':
        s += "&gt;";
        break;
      case '"':
        s += "&quot;";
        break;
      case '\'':
        s += "&apos;";
        break;
      default:
        s += c;
    }
  }
  return s;
}

SvgCanvas::SvgCanvas(double width_pt, double height_pt, Rgb page) {
  out_ =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
      "version=\"1.1\" width=\"" +
      Num(width_pt) + "pt\" height=\"" + Num(height_pt) + "pt\" viewBox=\"0 0 " + Num(width_pt) +
      " " + Num(height_pt) + "\" font-family=\"DejaVu Sans, sans-serif\">\n";
  FillRect({0, 0, width_pt, height_pt}, page);
}

void SvgCanvas::FillRect(const Box& box, Rgb colour) {
  out_ += "<rect x=\"" + Num(box.left) + "\" y=\"" + Num(box.top) + "\" width=\"" +
          Num(box.width()) + "\" height=\"" + Num(box.height()) + "\" fill=\"" + Hex(colour) +
          "\"/>\n";
}

void SvgCanvas::DataRect(const Box& box, Rgb colour, std::string_view role, std::string_view name) {
  out_ += "<rect class=\"" + XmlEscaped(role) + "\"";
  if (!name.empty()) out_ += " data-name=\"" + XmlEscaped(name) + "\"";
  out_ += " x=\"" + Num(box.left) + "\" y=\"" + Num(box.top) + "\" width=\"" + Num(box.width()) +
          "\" height=\"" + Num(box.height()) + "\" fill=\"" + Hex(colour) + "\"/>\n";
}

void SvgCanvas::StrokeRect(const Box& box, const Pen& pen) {
  out_ += "<rect x=\"" + Num(box.left) + "\" y=\"" + Num(box.top) + "\" width=\"" +
          Num(box.width()) + "\" height=\"" + Num(box.height()) + "\"" + StrokeAttributes(pen) +
          "/>\n";
}

void SvgCanvas::Polyline(std::span<const Point> points, const Pen& pen, std::string_view role,
                         std::string_view name) {
  if (points.empty()) return;
  out_ += "<path class=\"" + XmlEscaped(role) + "\"";
  if (!name.empty()) out_ += " data-name=\"" + XmlEscaped(name) + "\"";
  out_ += StrokeAttributes(pen) + " d=\"";
  for (size_t i = 0; i < points.size(); ++i)
    out_ += (i ? " L" : "M") + Num(points[i].x) + " " + Num(points[i].y);
  out_ += "\"/>\n";
}

void SvgCanvas::Dot(Point centre, double radius, Rgb colour) {
  out_ += "<circle cx=\"" + Num(centre.x) + "\" cy=\"" + Num(centre.y) + "\" r=\"" + Num(radius) +
          "\" fill=\"" + Hex(colour) + "\"/>\n";
}

void SvgCanvas::Text(Point baseline, std::string_view text, const Font& font, Rgb colour,
                     Anchor anchor) {
  static constexpr const char* kAnchors[] = {"start", "middle", "end"};
  out_ += "<text x=\"" + Num(baseline.x) + "\" y=\"" + Num(baseline.y) + "\" font-size=\"" +
          Num(font.size) + "\"" + (font.bold ? " font-weight=\"bold\"" : "") + " fill=\"" +
          Hex(colour) + "\" text-anchor=\"" + kAnchors[static_cast<int>(anchor)] + "\">" +
          XmlEscaped(text) + "</text>\n";
}

void SvgCanvas::BeginClip(const Box& box) {
  EndClip();
  const std::string id = "clip" + std::to_string(++clips_);
  out_ += "<clipPath id=\"" + id + "\"><rect x=\"" + Num(box.left) + "\" y=\"" + Num(box.top) +
          "\" width=\"" + Num(box.width()) + "\" height=\"" + Num(box.height()) +
          "\"/></clipPath>\n<g clip-path=\"url(#" + id + ")\">\n";
  clipped_ = true;
}

void SvgCanvas::EndClip() {
  if (!clipped_) return;
  out_ += "</g>\n";
  clipped_ = false;
}

std::string SvgCanvas::Finish() {
  EndClip();
  out_ += "</svg>\n";
  return std::move(out_);
}

}  // namespace lokr::pictures
