// The Bode plot as a picture: phase margin in degrees on the left axis and gain in dB on
// the right, sharing the grid rows as the screen's scales do, over a log-frequency axis.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/failure.h"
#include "pictures/bode_chart.h"
#include "pictures/figure_text.h"
#include "pictures/plot_drawing.h"
#include "pictures/plot_picture.h"

namespace lokr::pictures {

namespace {

constexpr int kRows = 6;              // grid divisions: 15 degrees, a sixth of the span
constexpr double kPhaseSpanDeg = 90;  // top edge 0, bottom edge 90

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

// Vertical lines at the chart's frequencies, named at the top of the plot, in order of
// frequency; names that would run into each other go one line lower.
void DrawMarkers(Canvas& c, const PictureLayout& l, const ThemeLook& look, const Axes& a,
                 const BodeChart& chart) {
  const double u = l.u;
  const Box& p = a.plot;
  if (chart.band) {
    const double x2 = std::clamp(a.X(chart.band->from_hz), p.left, p.right);
    const double x3 = std::clamp(a.X(chart.band->to_hz), p.left, p.right);
    if (x3 > x2) c.FillRect({x2, p.bottom - 5 * u, x3, p.bottom}, look.band);
  }
  std::vector<ChartMarker> markers = chart.markers;
  std::sort(markers.begin(), markers.end(),
            [](const ChartMarker& x, const ChartMarker& y) { return x.f_hz < y.f_hz; });
  double last_x[3] = {-1e9, -1e9, -1e9};
  for (const ChartMarker& m : markers) {
    if (!a.Shows(m.f_hz)) continue;
    const double x = a.X(m.f_hz);
    const bool fo = m.crossover;
    const Pen pen{fo ? look.text : look.marker, (fo ? 1.1 : 0.8) * u, {3 * u, 2.5 * u}};
    const Point line[] = {{x, p.top}, {x, p.bottom}};
    c.Polyline(line, pen, "marker", m.name);
    int row = 0;
    while (row < 2 && x - last_x[row] < 16 * u) ++row;
    last_x[row] = x;
    c.Text({x + 2.5 * u, p.top + (11 + 11 * row) * u}, m.name, l.small, look.text, Anchor::kStart);
  }
}

void DrawCurves(Canvas& c, const PictureLayout& l, const ThemeLook& look, const Axes& a,
                const BodeChart& chart) {
  const std::vector<double>& f = chart.f_hz;
  std::vector<Point> points;
  const double low = -5 * l.height, high = 6 * l.height;
  for (const ChartCurve& curve : chart.curves) {
    const bool phase = curve.axis == ChartAxis::kPhaseDeg;
    points.resize(std::min(f.size(), curve.values.size()));
    for (size_t i = 0; i < points.size(); ++i) {
      const double v = curve.values[i];
      const double y = phase ? a.PhaseY(v) : a.DbY(v);
      points[i] = {HeldCoordinate(a.X(f[i]), -5 * l.width, 6 * l.width),
                   HeldCoordinate(y, low, high)};
    }
    c.Polyline(points, PenFor(l, look.*curve.look), "curve", curve.name);
  }
}

// A dot on the phase curve with its value beside it.
void DrawMarginDot(Canvas& c, const PictureLayout& l, const ThemeLook& look, const Axes& a,
                   const MarginDot& margin) {
  if (!a.Shows(margin.f_hz)) return;
  const double u = l.u;
  const Point dot{a.X(margin.f_hz), std::clamp(a.PhaseY(margin.deg), a.plot.top, a.plot.bottom)};
  c.Dot(dot, 3.2 * u, (look.*margin.look).colour);
  const bool room_right = dot.x + 110 * u < a.plot.right;
  const std::string& text = margin.text;
  // A backing of the plot's colour keeps the text readable over the curves; its width
  // is an estimate (no text is measured, so SVG and cairo agree).
  const double width = 0.56 * l.label.size * 14;
  const double x = dot.x + (room_right ? 7 : -7) * u;
  const double left = room_right ? x - 2 * u : x - width - 2 * u;
  c.FillRect({left, dot.y - 17 * u, left + width + 4 * u, dot.y - 3 * u}, look.plot);
  c.Text({x, dot.y - 6 * u}, text, l.label, look.text, room_right ? Anchor::kStart : Anchor::kEnd);
}

}  // namespace

void DrawBodeChart(Canvas& c, const PictureLayout& l, const ThemeLook& look, const BodeChart& chart,
                   const GainScale& scale, const std::string& name) {
  const Axes a{l.plot, std::log10(chart.from_hz), std::log10(chart.to_hz), scale.db_top,
               scale.db_span};
  DrawTitle(c, l, look, name + " \xE2\x80\x94 Bode plot");
  DrawGrid(c, l, look, a);
  DrawScales(c, l, look, a);
  c.BeginClip(a.plot);
  DrawMarkers(c, l, look, a, chart);
  DrawCurves(c, l, look, a, chart);
  if (chart.margin) DrawMarginDot(c, l, look, a, *chart.margin);
  c.EndClip();
  c.StrokeRect(a.plot, {look.frame, 1.0 * l.u, {}});
  DrawSidePanel(c, l, look, LegendIn(look, chart.legend), chart.caption);
}

BodePicture::BodePicture(BodeChart chart, GainScale scale, PictureOptions options)
    : chart_(std::move(chart)), scale_(scale), options_(std::move(options)) {
  // A scale the screen cannot set would divide by zero on the dB axis.
  if (!(scale_.db_span > 0)) Fail(error::kDivisionByZero);
}

void BodePicture::Draw(Canvas& canvas, double width, double height) const {
  DrawBodeChart(canvas, LayoutFor(width, height), LookOf(options_.theme), chart_, scale_,
                options_.name);
}

std::string BodePicture::Render(PictureFormat format) const {
  return RenderDrawing(format, options_,
                       [this](Canvas& c, double width, double height) { Draw(c, width, height); });
}

double HeldCoordinate(double v, double low, double high) {
  if (!(v >= low)) return low;  // also a NaN
  return std::min(v, high);
}

}  // namespace lokr::pictures
