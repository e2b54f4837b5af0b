#pragma once
// Where the parts of a plot picture go, for any size: the title line, the plot box with
// an axis on each side, and the side panel with the legend and the caption block. Sizes
// are in layout units `u`, one point at the 800x500 size, scaled to the picture.

#include <string>
#include <string_view>
#include <vector>

#include "pictures/canvas.h"
#include "pictures/picture_theme.h"

namespace lokr::pictures {

struct PictureLayout {
  double width, height;
  double u;
  Box plot;
  double panel_left, panel_right, panel_top;
  Font title, label, small, heading;
};

PictureLayout LayoutFor(double width, double height);

// A curve's look as a pen at this size.
Pen PenFor(const PictureLayout& layout, const CurveLook& look);

struct LegendEntry {
  const CurveLook* look;
  std::string name;
};

// A legend entry as a chart gives it, its look named in whichever theme is drawn.
struct ChartLegend {
  CurveLook ThemeLook::*look;
  std::string name;
};
std::vector<LegendEntry> LegendIn(const ThemeLook& look, const std::vector<ChartLegend>& legend);

// A range of frequencies a chart shades along the bottom edge of its plot.
struct FrequencyBand {
  double from_hz, to_hz;
};

struct CaptionLine {
  std::string label, value;
};

// The title on the left of the first line, the program's name on the right.
void DrawTitle(Canvas& c, const PictureLayout& layout, const ThemeLook& look,
               const std::string& title);

// The legend, then the caption block below it, in the side panel, each under its heading.
void DrawSidePanel(Canvas& c, const PictureLayout& layout, const ThemeLook& look,
                   const std::vector<LegendEntry>& legend, const std::vector<CaptionLine>& caption,
                   std::string_view legend_heading = "Curves",
                   std::string_view caption_heading = "Design");

}  // namespace lokr::pictures
