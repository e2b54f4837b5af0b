// The Bode plot's page: frame and grid, legends, the 500 points of the sweep with their
// markers, frequency labels and key legends.

#include "pages/bode_page.h"

#include <cmath>

#include "core/checked_math.h"
#include "core/version.h"
#include "engine/frequency_response.h"
#include "files/config_files.h"
#include "pages/page_kit.h"
#include "text/number_format.h"

namespace lokr {

namespace {

using plot::DottedLine;
using plot::PixelRound;
using plot::PlotLabel;
using plot::PlotText;

constexpr plot::PlotFrame kBodeFrame{80, 560, 35, 287, 120, 42};
constexpr int kPlotHeight = 252;  // pixels of the full dB span and of 90 degrees

// Curve and marker colours.
constexpr int kPhaseColour = 14;
constexpr int kOpenLoopColour = 12;
constexpr int kNoiseColour = 10;
constexpr int kClosedLoopColour = 9;
constexpr int kFilterColour = 15;
constexpr int kUnityGainColour = 13;
constexpr int kF1Colour = 15;
constexpr int kF2Colour = 10;
constexpr int kF3Colour = 14;
constexpr int kReferenceColour = 11;

// ---------------------------------------------------------------------------------------
// Pixel rows

BodeRows RowsOf(const BodeView& view) {
  const float zero = Store(Div(view.top_db, view.db_span) * kPlotHeight + kBodeFrame.top);
  return ScaleRows(view.db_span, zero);
}

// 0 degrees on the top edge, 90 on the bottom edge; held within +-540.
float PhaseRow(float phase_deg) {
  float y = Store(Real{phase_deg} * kPlotHeight / 90 + kBodeFrame.top);
  if (std::fabs(y) > 539) y = std::copysign(540.0f, y);
  return y;
}

struct PointRows {
  float phase, open_loop, noise, closed_loop, filter;
};

// Seven pixels across each curve at this point, then eleven at the bottom edge.
void TickSet(GraphicsScreen& g, int x, const PointRows& rows, int colour) {
  for (const float y : {rows.open_loop, rows.closed_loop, rows.filter, rows.phase, rows.noise})
    g.Line(x, PixelRound(double{y} - 3), x, PixelRound(double{y} + 3), colour);
  g.Line(x, 277, x, kBodeFrame.bottom, colour);
}

// Within 1.5 % below to 2.5 % above a corner frequency.
bool NearCorner(float f, float corner) {
  return f >= Lit(0.985f) * corner && f <= Lit(1.025f) * corner;
}

// ---------------------------------------------------------------------------------------
// The drawing

void DrawFrameAndGrid(GraphicsScreen& g, const PlotColours& colours) {
  const plot::PlotFrame& fr = kBodeFrame;
  g.SetClip(fr.left, fr.top, fr.right, fr.bottom, ConfigColour(colours.background), 7);
  const int grid = ConfigColour(colours.grid);
  for (int k = 1; k <= 3; ++k) {
    const int x = fr.left + k * fr.x_division;
    DottedLine(g, x, fr.top, x, fr.bottom, grid);
  }
  for (int k = 1; k <= 5; ++k) {
    const int y = fr.top + k * fr.y_division;
    DottedLine(g, fr.left, y, fr.right, y, grid);
  }
}

// Characters 24..27 of the code page are the arrows.
constexpr PlotLabel kBodeLegends[] = {
    {2, 13, 11, kVersionText},
    {2, 52, 11, "BODE PLOT UTILITY"},
    {3, 3, 15, "Deg"},
    {5, 2, 14, "PHASE"},
    {6, 1, 14, "MARGIN"},
    {10, 75, 12, "AV ]["},
    {11, 75, 9, "AV []"},
    {13, 75, 10, "NOISE"},
    {14, 75, 15, "FILTER"},
    {22, 1, 13,
     "\x18"
     "F1"},
    {23, 1, 7, "SCRN DUMP"},
    {16, 1, 7, "Y SCALE "},
    {17, 3, 15, "\x18\x19"},
    {19, 1, 7, "X SCALE"},
    {20, 3, 15, "\x1B \x1A"},
    {8, 1, 7, "Markers"},
    {9, 3, 13, "fo"},
    {10, 3, 15, "f1"},
    {11, 3, 10, "f2"},
    {12, 3, 14, "f3"},
    {13, 3, 11, "fr"},
    // Phase scale: one label a grid row.
    {3, 8, 15, " 0"},
    {6, 8, 15, "15"},
    {9, 8, 15, "30"},
    {12, 8, 15, "45"},
    {15, 8, 15, "60"},
    {18, 8, 15, "75"},
    {21, 8, 15, "90"},
};

void DrawLegends(GraphicsScreen& g, const BodeView& view) {
  for (const PlotLabel& l : kBodeLegends) PlotText(g, l.row, l.column, l.colour, l.text);

  // The dB scale of the view, about the gain at its middle line.
  const Real span = view.db_span;
  const Real offset = Real{view.top_db} - span / 2;
  struct DbLabel {
    int row;
    const char* picture;
    Real value;
  };
  const DbLabel labels[] = {
      {3, "#### dBV", span / 2 + offset},   {6, "####", span / 3 + offset},
      {9, "####", span / 6 + offset},       {12, "####", offset},
      {15, "####", -span / 6 + offset},     {18, "####", -span / 3 + offset},
      {21, "#### dBV", -span / 2 + offset},
  };
  for (const DbLabel& l : labels)
    PlotText(g, l.row, 72, 15, UsingFormat(l.picture, Store(l.value)));
}

// The frequencies of the five decade lines under them, each in the unit of its size.
void DrawFrequencyLabels(GraphicsScreen& g, float start_decade) {
  const char* picture = "### HZ  ";
  float divisor = 1;
  for (int k = 1; k <= 5; ++k) {
    const float label = Store(Checked(std::pow(Real{10}, static_cast<Real>(k) - 4 + start_decade)));
    if (label <= Lit(0.1f)) {
      picture = ".#### HZ";
      divisor = 1;
    } else if (label >= 1 && label <= 100) {
      picture = "### HZ  ";
      divisor = 1;
    } else if (label >= 1000 && label <= 100000) {
      picture = "###KHZ  ";
      divisor = 1000;
    } else if (label >= 1.0e6f && label <= 1.0e8f) {
      picture = "###MHZ  ";
      divisor = 1.0e6f;
    } else if (label >= 1.0e9f) {
      picture = "###GHZ  ";
      divisor = 1.0e9f;
    }
    PlotText(g, 22, 7 + 15 * (k - 1), 11, UsingFormat(picture, Store(Div(label, divisor))));
  }
}

void DrawKeyLegends(GraphicsScreen& g) {
  // Each box becomes the clip rectangle in turn; the last one stays.
  g.SetClip(80, 308, 220, 321, 0, 3);
  g.SetClip(244, 308, 400, 321, 0, 3);
  g.SetClip(424, 308, 564, 321, 0, 3);
  PlotText(g, 23, 12, 6, "TAB Toggle Plots");
  PlotText(g, 23, 33, 6, "PgUp/Dn");
  PlotText(g, 23, 41, 6, "Mag Shift");
  PlotText(g, 23, 55, 6, "<CR> FOR RESULTS");
}

}  // namespace

BodeRows DrawBodeFrame(GraphicsScreen& g, const BodeView& view, const PlotColours& colours) {
  DrawFrameAndGrid(g, colours);
  DrawLegends(g, view);
  return RowsOf(view);
}

BodeTracePoint TraceOf(const BodePoint& p) {
  const PointResponse& r = p.r;
  return {p, TraceGain(r.GOL), TraceGain(r.ERR), TraceGain(r.CL), TraceGain(r.FLT)};
}

void DrawBodePoint(GraphicsScreen& g, const DesignState& ds, const BodeRows& db,
                   const BodeTracePoint& t) {
  const BodePoint& p = t.point;
  const PointResponse& r = p.r;
  const float f = p.f;
  const int x = kBodeFrame.left + p.i - 1;
  const PointRows rows{PhaseRow(r.PHM), GainRow(db, t.open_loop), GainRow(db, t.noise),
                       GainRow(db, t.closed_loop), GainRow(db, t.filter)};
  g.SetPixel(x, PixelRound(double{rows.phase}), kPhaseColour);
  g.SetPixel(x, PixelRound(double{rows.open_loop}), kOpenLoopColour);
  g.SetPixel(x, PixelRound(double{rows.noise}), kNoiseColour);
  g.SetPixel(x, PixelRound(double{rows.closed_loop}), kClosedLoopColour);
  g.SetPixel(x, PixelRound(double{rows.filter}), kFilterColour);

  // Markers. The band from the filter zero to its second pole sits on the bottom edge.
  if (ds.F2 <= f && f <= ds.F3) g.Line(x, 285, x, kBodeFrame.bottom, kUnityGainColour);
  if (IsUnityGainPoint(r)) TickSet(g, x, rows, kUnityGainColour);
  if (NearCorner(f, ds.F1)) TickSet(g, x, rows, kF1Colour);
  if (NearCorner(f, ds.F2)) TickSet(g, x, rows, kF2Colour);
  if (NearCorner(f, ds.F3)) TickSet(g, x, rows, kF3Colour);
  if (NearCorner(f, ds.FR)) TickSet(g, x, rows, kReferenceColour);
}

void DrawBodePoint(GraphicsScreen& g, const DesignState& ds, const BodeRows& rows,
                   const BodePoint& p) {
  DrawBodePoint(g, ds, rows, TraceOf(p));
}

void DrawBodeLabels(GraphicsScreen& g, float start_decade) {
  DrawFrequencyLabels(g, start_decade);
  DrawKeyLegends(g);
}

namespace {

template <typename Point>
void DrawPage(GraphicsScreen& g, const DesignState& ds, const BodeView& view, float start_decade,
              const PlotColours& colours, std::span<const Point> sweep) {
  const BodeRows rows = DrawBodeFrame(g, view, colours);
  for (const Point& p : sweep) DrawBodePoint(g, ds, rows, p);
  DrawBodeLabels(g, start_decade);
}

}  // namespace

void DrawBodePage(GraphicsScreen& g, const DesignState& ds, const BodeView& view,
                  float start_decade, const PlotColours& colours,
                  std::span<const BodePoint> sweep) {
  DrawPage(g, ds, view, start_decade, colours, sweep);
}

void DrawBodePage(GraphicsScreen& g, const DesignState& ds, const BodeView& view,
                  float start_decade, const PlotColours& colours,
                  std::span<const BodeTracePoint> sweep) {
  DrawPage(g, ds, view, start_decade, colours, sweep);
}

}  // namespace lokr
