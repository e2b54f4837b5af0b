// The lock picture: two plots on one time axis, the frequency error over the upper two
// thirds and the phase error under it, each scaled to its samples (and its band) with
// five rows of round steps.

#include "pictures/lock_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/failure.h"
#include "pictures/figure_text.h"
#include "pictures/plot_drawing.h"

namespace lokr::pictures {

namespace {

constexpr int kRows = 4;
constexpr double kUpperShare = 0.64;  // of the plot's height; a gap, then the phase

// A step of 1, 2 or 5 times a power of ten at or above span / rows.
double RoundStep(double span, int rows) {
  const double raw = span / rows;
  const double decade = std::pow(10.0, std::floor(std::log10(raw)));
  for (const double m : {1.0, 2.0, 5.0, 10.0})
    if (m * decade >= raw * (1 - 1e-9)) return m * decade;
  return 10 * decade;
}

struct Scale {
  double low, high, step;
};

Scale ScaleOf(const std::vector<double>& values, double band) {
  double low = -band, high = band;
  for (const double v : values)
    if (std::isfinite(v)) low = std::min(low, v), high = std::max(high, v);
  if (!(high > low)) high = low + 1;
  const double step = RoundStep(high - low, kRows);
  return {step * std::floor(low / step), step * std::ceil(high / step), step};
}

// Hz with a prefix; degrees as plain numbers.
std::string ScaleText(double v, double step, const std::string& unit) {
  if (std::fabs(v) < 1e-9 * step) return "0";
  if (unit == "Hz") return EngineeringText(v, unit);
  char text[32];
  std::snprintf(text, sizeof text, "%g%s", v, unit.c_str());
  return text;
}

struct Panel {
  Box box;
  Scale scale;
  double t_end;
  double X(double t) const { return box.left + t / t_end * box.width(); }
  double Y(double v) const {
    return box.top + (scale.high - v) / (scale.high - scale.low) * box.height();
  }
};

void DrawPanel(Canvas& c, const PictureLayout& l, const ThemeLook& look, const Panel& p,
               const std::vector<double>& t, const std::vector<double>& values,
               std::optional<double> band, const CurveLook& curve, const std::string& name,
               const std::string& unit, const std::string& heading) {
  const double u = l.u;
  const Box& b = p.box;
  c.FillRect(b, look.plot);
  const Pen grid{look.grid, 0.8 * u, {}};
  const int rows = static_cast<int>(std::lround((p.scale.high - p.scale.low) / p.scale.step));
  for (int k = 0; k <= rows; ++k) {
    const double v = p.scale.low + k * p.scale.step;
    const double y = p.Y(v);
    if (k > 0 && k < rows) {
      const Point line[] = {{b.left, y}, {b.right, y}};
      c.Polyline(line, grid, "grid", "");
    }
    c.Text({b.left - 6 * u, y + 3.5 * u}, ScaleText(v, p.scale.step, unit), l.small, look.text,
           Anchor::kEnd);
  }
  c.Text({b.left - 40 * u, b.top - 6 * u}, heading, l.label, look.text, Anchor::kStart);
  if (band) {
    const double top = std::max(b.top, p.Y(*band)), bottom = std::min(b.bottom, p.Y(-*band));
    if (bottom > top) c.DataRect({b.left, top, b.right, bottom}, look.band, "band", name + "-band");
  }
  const Point zero[] = {{b.left, p.Y(0)}, {b.right, p.Y(0)}};
  c.Polyline(zero, {look.frame, 0.8 * u, {}}, "grid", "zero");
  std::vector<Point> points(std::min(t.size(), values.size()));
  const double low = -5 * l.height, high = 6 * l.height;
  for (size_t i = 0; i < points.size(); ++i)
    points[i] = {p.X(t[i]), HeldCoordinate(p.Y(values[i]), low, high)};
  c.BeginClip(b);
  c.Polyline(points, PenFor(l, curve), "curve", name);
  c.EndClip();
  c.StrokeRect(b, {look.frame, 1.0 * u, {}});
}

}  // namespace

LockPicture::LockPicture(LockChart chart, PictureOptions options)
    : chart_(std::move(chart)), options_(std::move(options)) {
  const LockChart& c = chart_;
  if (c.t_s.size() < 2 || c.frequency_error_hz.size() != c.t_s.size() ||
      c.phase_error_deg.size() != c.t_s.size() || !(c.t_s.back() > 0) || !(c.tol_hz > 0) ||
      !std::isfinite(c.tol_hz))
    Fail(error::kIllegalFunctionCall);
}

std::string LockPicture::Render(PictureFormat format) const {
  return RenderDrawing(format, options_,
                       [this](Canvas& c, double width, double height) { Draw(c, width, height); });
}

void LockPicture::Draw(Canvas& c, double width, double height) const {
  const PictureLayout l = LayoutFor(width, height);
  const ThemeLook& look = LookOf(options_.theme);
  const double u = l.u;
  const Box& p = l.plot;
  const double t_end = chart_.t_s.back();
  const double split = p.top + kUpperShare * p.height();
  const Panel upper{
      {p.left, p.top, p.right, split}, ScaleOf(chart_.frequency_error_hz, chart_.tol_hz), t_end};
  const Panel lower{{p.left, split + 22 * u, p.right, p.bottom},
                    ScaleOf(chart_.phase_error_deg, chart_.tol_deg.value_or(0)),
                    t_end};

  DrawTitle(c, l, look, options_.name + " \xE2\x80\x94 " + chart_.title);
  DrawPanel(c, l, look, upper, chart_.t_s, chart_.frequency_error_hz, chart_.tol_hz,
            look.closed_loop, "frequency-error", "Hz", "Frequency error");
  DrawPanel(c, l, look, lower, chart_.t_s, chart_.phase_error_deg, chart_.tol_deg, look.phase,
            "phase-error", "\xC2\xB0", "Phase error");

  // The time axis under the lower plot, its steps on both.
  const double step = RoundStep(t_end, 5);
  for (int k = 0; k * step <= t_end * (1 + 1e-9); ++k) {
    const double x = upper.X(k * step);
    for (const Panel* panel : {&upper, &lower}) {
      if (k == 0 || k * step >= t_end * (1 - 1e-9)) continue;
      const Point line[] = {{x, panel->box.top}, {x, panel->box.bottom}};
      c.Polyline(line, {look.grid, 0.8 * u, {}}, "grid", "");
    }
    c.Text({x, p.bottom + 15 * u}, k == 0 ? "0" : EngineeringText(k * step, "s"), l.small,
           look.text, Anchor::kMiddle);
  }
  c.Text({(p.left + p.right) / 2, p.bottom + 32 * u}, "Time from the jump", l.label, look.muted,
         Anchor::kMiddle);

  if (chart_.lock_time_s) {
    const double x = upper.X(*chart_.lock_time_s);
    const Point line[] = {{x, upper.box.top}, {x, lower.box.bottom}};
    c.Polyline(line, {look.marker, 1.2 * u, {3 * u, 2.5 * u}}, "marker", "lock-time");
    c.Text({x + 2.5 * u, upper.box.top + 11 * u}, "lock", l.small, look.text, Anchor::kStart);
  }
  const std::vector<LegendEntry> legend = {{&look.closed_loop, "Frequency error"},
                                           {&look.phase, "Phase error"}};
  DrawSidePanel(c, l, look, legend, chart_.caption, "Curves", "Run");
}

}  // namespace lokr::pictures
