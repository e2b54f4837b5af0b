#pragma once
// The Bode plot as any loop samples it: gains in dB and the phase margin in degrees at
// frequencies across a log axis, the frequencies to mark, the legend and the caption, by
// BodePicture (plot_picture.h). The active loop's chart is made of its sweep (active_charts.h).

#include <optional>
#include <string>
#include <vector>

#include "pictures/canvas.h"
#include "pictures/picture_layout.h"
#include "pictures/picture_theme.h"

namespace lokr::pictures {

// Which scale a curve is drawn on: the gain in dB on the right, the phase margin in
// degrees on the left (0 at the top edge, 90 at the bottom).
enum class ChartAxis { kGainDb, kPhaseDeg };

struct ChartCurve {
  std::string name;  // the curve's name in SVG
  CurveLook ThemeLook::*look;
  ChartAxis axis;
  std::vector<double> values;  // one a frequency of the chart
};

// A frequency marked by a line across the plot, its name at the top.
struct ChartMarker {
  std::string name;
  double f_hz;
  bool crossover = false;  // drawn stronger, in the text's colour
};

// A dot on the phase curve with its value written beside it.
struct MarginDot {
  double f_hz, deg;
  std::string text;
  CurveLook ThemeLook::*look;
};

struct BodeChart {
  double from_hz, to_hz;  // the frequency axis
  std::vector<double> f_hz;
  std::vector<ChartCurve> curves;     // drawn in this order, the last on top
  std::optional<FrequencyBand> band;  // shaded along the bottom edge
  std::vector<ChartMarker> markers;   // in any order
  std::optional<MarginDot> margin;
  std::vector<ChartLegend> legend;
  std::vector<CaptionLine> caption;
};

// The gain scale: dB over the plot's height and the gain at its top edge.
struct GainScale {
  double db_top, db_span;
};

// Draws the chart on a canvas of the layout's size, `name` in the title line.
void DrawBodeChart(Canvas& c, const PictureLayout& layout, const ThemeLook& look,
                   const BodeChart& chart, const GainScale& scale, const std::string& name);

}  // namespace lokr::pictures
