#include "pictures/picture_layout.h"

#include <algorithm>

namespace lokr::pictures {

PictureLayout LayoutFor(double width, double height) {
  const double u = std::min(width / 800, height / 500);
  PictureLayout l{};
  l.width = width;
  l.height = height;
  l.u = u;
  l.plot = {62 * u, 54 * u, width - 258 * u, height - 50 * u};
  l.panel_left = width - 196 * u;
  l.panel_right = width - 14 * u;
  l.panel_top = l.plot.top;
  l.title = {15 * u, true};
  l.label = {10.5 * u, false};
  l.small = {9.5 * u, false};
  l.heading = {11 * u, true};
  return l;
}

Pen PenFor(const PictureLayout& layout, const CurveLook& look) {
  Pen pen{look.colour, look.width * layout.u, {}};
  for (const double d : look.dashes) pen.dashes.push_back(d * layout.u);
  return pen;
}

std::vector<LegendEntry> LegendIn(const ThemeLook& look, const std::vector<ChartLegend>& legend) {
  std::vector<LegendEntry> entries;
  for (const ChartLegend& e : legend) entries.push_back({&(look.*e.look), e.name});
  return entries;
}

void DrawTitle(Canvas& c, const PictureLayout& layout, const ThemeLook& look,
               const std::string& title) {
  const double u = layout.u;
  c.Text({layout.plot.left - 40 * u, 28 * u}, title, layout.title, look.text, Anchor::kStart);
  c.Text({layout.panel_right, 28 * u}, "LOKR 2.00", layout.small, look.muted, Anchor::kEnd);
}

void DrawSidePanel(Canvas& c, const PictureLayout& layout, const ThemeLook& look,
                   const std::vector<LegendEntry>& legend, const std::vector<CaptionLine>& caption,
                   std::string_view legend_heading, std::string_view caption_heading) {
  const double u = layout.u;
  const double left = layout.panel_left, right = layout.panel_right;
  double y = layout.panel_top + 4 * u;
  c.Text({left, y}, legend_heading, layout.heading, look.text, Anchor::kStart);
  y += 17 * u;
  for (const LegendEntry& e : legend) {
    const Point sample[] = {{left, y - 3.5 * u}, {left + 30 * u, y - 3.5 * u}};
    c.Polyline(sample, PenFor(layout, *e.look), "legend", e.name);
    c.Text({left + 36 * u, y}, e.name, layout.label, look.text, Anchor::kStart);
    y += 16 * u;
  }
  y += 12 * u;
  c.Text({left, y}, caption_heading, layout.heading, look.text, Anchor::kStart);
  y += 17 * u;
  for (const CaptionLine& line : caption) {
    c.Text({left, y}, line.label, layout.label, look.muted, Anchor::kStart);
    c.Text({right, y}, line.value, layout.label, look.text, Anchor::kEnd);
    y += 15 * u;
  }
}

}  // namespace lokr::pictures
