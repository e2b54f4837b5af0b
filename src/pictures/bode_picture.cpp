// The Bode plot as a picture: phase margin in degrees on the left axis and gain in dB on
// the right, sharing the grid rows as the screen's scales do, over a log-frequency axis.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "pictures/figure_text.h"
#include "pictures/plot_drawing.h"
#include "pictures/plot_picture.h"

namespace lokr::pictures {

namespace {

constexpr int kRows = 6;              // grid divisions: 15 degrees, a sixth of the span
constexpr double kPhaseSpanDeg = 90;  // top edge 0, bottom edge 90
constexpr double kFloorDb = -1000;    // a zero ratio, drawn far below the plot

struct Axes {
  Box plot;
  double log_from, log_to;
  double db_top, db_span;

  double X(double f_hz) const {
    const double fraction = (std::log10(f_hz) - log_from) / (log_to - log_from);
    return plot.left + fraction * plot.width();
  }
  double DbY(double db) const { return plot.top + (db_top - db) / db_span * plot.height(); }
  double PhaseY(double deg) const { return plot.top + deg / kPhaseSpanDeg * plot.height(); }
  bool Shows(double f_hz) const {
    return f_hz > 0 && std::log10(f_hz) >= log_from && std::log10(f_hz) <= log_to;
  }
};

double Db(float ratio) { return ratio > 0 ? 20 * std::log10(double{ratio}) : kFloorDb; }

std::string DbText(double db) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f dB", db == 0 ? 0.0 : db);
  return text;
}

void DrawGrid(Canvas& c, const PictureLayout& l, const ThemeLook& look, const Axes& a) {
  DrawLogGrid(c, look, l.u, a, kRows);
}

void DrawScales(Canvas& c, const PictureLayout& l, const ThemeLook& look, const Axes& a) {
  const double u = l.u;
  const Box& p = a.plot;
  for (int k = 0; k <= kRows; ++k) {
    const double y = p.top + k * p.height() / kRows + 3.5 * u;
    const int deg = k * static_cast<int>(kPhaseSpanDeg) / kRows;
    c.Text({p.left - 6 * u, y}, std::to_string(deg) + "\xC2\xB0", l.label, look.text, Anchor::kEnd);
    c.Text({p.right + 6 * u, y}, DbText(a.db_top - k * a.db_span / kRows), l.label, look.text,
           Anchor::kStart);
  }
  c.Text({p.left - 40 * u, p.top - 10 * u}, "Phase margin (\xC2\xB0)", l.label, look.text,
         Anchor::kStart);
  c.Text({p.right + 44 * u, p.top - 10 * u}, "Gain (dB)", l.label, look.text, Anchor::kEnd);
  for (int k = static_cast<int>(std::ceil(a.log_from - 1e-9));
       k <= static_cast<int>(std::floor(a.log_to + 1e-9)); ++k)
    c.Text({a.X(std::pow(10.0, k)), p.bottom + 15 * u}, DecadeText(k), l.label, look.text,
           Anchor::kMiddle);
  c.Text({(p.left + p.right) / 2, p.bottom + 32 * u}, "Frequency (log scale)", l.label, look.muted,
         Anchor::kMiddle);
}

struct Marker {
  const char* name;
  float f_hz;
};

// Vertical lines at the loop's frequencies, named at the top of the plot; names that
// would run into each other go one line lower.
void DrawMarkers(Canvas& c, const PictureLayout& l, const ThemeLook& look, const Axes& a,
                 const DesignState& ds) {
  const double u = l.u;
  const Box& p = a.plot;
  // The band from the filter zero to its second pole, along the bottom edge.
  if (ds.F2 > 0 && ds.F3 > ds.F2) {
    const double x2 = std::clamp(a.X(ds.F2), p.left, p.right);
    const double x3 = std::clamp(a.X(ds.F3), p.left, p.right);
    if (x3 > x2) c.FillRect({x2, p.bottom - 5 * u, x3, p.bottom}, look.band);
  }
  Marker markers[] = {{"fo", ds.FO}, {"f1", ds.F1}, {"f2", ds.F2}, {"f3", ds.F3}, {"fr", ds.FR}};
  std::sort(std::begin(markers), std::end(markers),
            [](const Marker& x, const Marker& y) { return x.f_hz < y.f_hz; });
  double last_x[3] = {-1e9, -1e9, -1e9};
  for (const Marker& m : markers) {
    if (!a.Shows(m.f_hz)) continue;
    const double x = a.X(m.f_hz);
    const bool fo = std::string_view(m.name) == "fo";
    const Pen pen{fo ? look.text : look.marker, (fo ? 1.1 : 0.8) * u, {3 * u, 2.5 * u}};
    const Point line[] = {{x, p.top}, {x, p.bottom}};
    c.Polyline(line, pen, "marker", m.name);
    int row = 0;
    while (row < 2 && x - last_x[row] < 16 * u) ++row;
    last_x[row] = x;
    c.Text({x + 2.5 * u, p.top + (11 + 11 * row) * u}, m.name, l.small, look.text, Anchor::kStart);
  }
}

struct CurveStyle {
  const CurveLook* look;
  const char* name;
  bool phase;
  float PointResponse::*value;
};

void DrawCurves(Canvas& c, const PictureLayout& l, const ThemeLook& look, const Axes& a,
                const BodeCurves& curves) {
  const CurveStyle styles[] = {
      {&look.filter, "filter", false, &PointResponse::FLT},
      {&look.error, "error", false, &PointResponse::ERR},
      {&look.closed_loop, "closed-loop", false, &PointResponse::CL},
      {&look.open_loop, "open-loop", false, &PointResponse::GOL},
      {&look.phase, "phase-margin", true, &PointResponse::PHM},
  };
  std::vector<Point> points(curves.points.size());
  const double low = -5 * l.height, high = 6 * l.height;
  for (const CurveStyle& s : styles) {
    for (size_t i = 0; i < curves.points.size(); ++i) {
      const BodePoint& bp = curves.points[i];
      const float v = bp.r.*s.value;
      const double y = s.phase ? a.PhaseY(v) : a.DbY(Db(v));
      points[i] = {HeldCoordinate(a.X(bp.f), -5 * l.width, 6 * l.width),
                   HeldCoordinate(y, low, high)};
    }
    c.Polyline(points, PenFor(l, *s.look), "curve", s.name);
  }
}

// The phase margin at fo, a dot on the phase curve with its value beside it.
void DrawMarginAtFo(Canvas& c, const PictureLayout& l, const ThemeLook& look, const Axes& a,
                    const DesignState& ds) {
  if (!a.Shows(ds.FO)) return;
  const double u = l.u;
  const Point dot{a.X(ds.FO), std::clamp(a.PhaseY(ds.PMFO), a.plot.top, a.plot.bottom)};
  c.Dot(dot, 3.2 * u, look.phase.colour);
  const bool room_right = dot.x + 110 * u < a.plot.right;
  const std::string text = "PM " + FixedText("###.#", ds.PMFO) + "\xC2\xB0 at fo";
  // A backing of the plot's colour keeps the text readable over the curves; its width
  // is an estimate (no text is measured, so SVG and cairo agree).
  const double width = 0.56 * l.label.size * 14;
  const double x = dot.x + (room_right ? 7 : -7) * u;
  const double left = room_right ? x - 2 * u : x - width - 2 * u;
  c.FillRect({left, dot.y - 17 * u, left + width + 4 * u, dot.y - 3 * u}, look.plot);
  c.Text({x, dot.y - 6 * u}, text, l.label, look.text, room_right ? Anchor::kStart : Anchor::kEnd);
}

}  // namespace

void DrawBodePicture(Canvas& c, const PictureLayout& l, const ThemeLook& look,
                     const DesignState& ds, const PlotView& view, const BodeCurves& curves,
                     int closed_loop_times_n, const std::string& name) {
  const Axes a{l.plot, std::log10(curves.from_hz), std::log10(curves.to_hz), double{view.db_top},
               double{view.db_span}};
  DrawTitle(c, l, look, name + " \xE2\x80\x94 Bode plot");
  DrawGrid(c, l, look, a);
  DrawScales(c, l, look, a);
  c.BeginClip(a.plot);
  DrawMarkers(c, l, look, a, ds);
  DrawCurves(c, l, look, a, curves);
  DrawMarginAtFo(c, l, look, a, ds);
  c.EndClip();
  c.StrokeRect(a.plot, {look.frame, 1.0 * l.u, {}});

  const std::vector<LegendEntry> legend = {
      {&look.open_loop, "Open loop |G|"},
      {&look.closed_loop, closed_loop_times_n == 1 ? "Closed loop \xC3\x97N" : "Closed loop"},
      {&look.error, "Error 1/|1+G|"},
      {&look.filter, "Loop filter"},
      {&look.phase, "Phase margin (left axis)"},
  };
  std::vector<CaptionLine> caption = LoopFigures(ds);
  const std::vector<CaptionLine> parts = ComponentFigures(ds);
  caption.insert(caption.end(), parts.begin(), parts.end());
  caption.push_back({"f1 (filter pole)", EngineeringText(ds.F1, "Hz")});
  caption.push_back({"f2 (filter zero)", EngineeringText(ds.F2, "Hz")});
  caption.push_back({"f3 (filter 2nd pole)", EngineeringText(ds.F3, "Hz")});
  caption.push_back({"fr (reference)", EngineeringText(ds.FR, "Hz")});
  DrawSidePanel(c, l, look, legend, caption);
}

std::vector<CaptionLine> LoopFigures(const DesignState& ds) {
  return {
      {"Loop BW (T2,T3)", EngineeringText(ds.BWT, "Hz")},
      {"fo (0 dB)", EngineeringText(ds.FO, "Hz")},
      {"Phase margin at fo", FixedText("####.##", ds.PMFO) + "\xC2\xB0"},
      {"Gain margin LO", FixedText("####.##", ds.GML) + " dB"},
      {"Gain margin HI", FixedText("####.##", ds.GMH) + " dB"},
  };
}

std::vector<CaptionLine> ComponentFigures(const DesignState& ds) {
  return {
      {"R1", EngineeringText(ds.R1, "\xCE\xA9")},
      {"C1", EngineeringText(ds.C1, "F")},
      {"R2", EngineeringText(ds.R2, "\xCE\xA9")},
      {"C2", EngineeringText(ds.C2, "F")},
  };
}

double HeldCoordinate(double v, double low, double high) {
  if (!(v >= low)) return low;  // also a NaN
  return std::min(v, high);
}

}  // namespace lokr::pictures
