// The phase-noise plot as a picture: dBc/Hz in 20 dB rows down 120 dB from a multiple
// of 20 at or above the highest total, as on the screen, over the offsets' decades.

#include "pictures/noise_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/failure.h"
#include "pictures/figure_text.h"
#include "pictures/picture_layout.h"
#include "pictures/plot_drawing.h"

namespace lokr::pictures {

namespace {

constexpr double kDbPerRow = 20;
constexpr int kRows = 6;

struct Axes {
  Box plot;
  double log_from, log_to;
  double top_dbc_hz;

  double X(double f_hz) const {
    return plot.left + (std::log10(f_hz) - log_from) / (log_to - log_from) * plot.width();
  }
  double Y(double dbc_hz) const {
    return plot.top + (top_dbc_hz - dbc_hz) / (kDbPerRow * kRows) * plot.height();
  }
  bool Shows(double f_hz) const {
    return f_hz > 0 && std::log10(f_hz) >= log_from - 1e-9 && std::log10(f_hz) <= log_to + 1e-9;
  }
};

Axes AxesFor(const Box& plot, const NoiseChart& chart) {
  double highest = noise::kNoiseFloorDbcHz;
  for (const double dbc_hz : chart.curves.back().dbc_hz) highest = std::max(highest, dbc_hz);
  double log_to = std::log10(chart.offsets_hz.back());
  // Spurs stand beyond the curves' last offset: the axis goes on to the decade past them.
  for (const SpurMark& spur : chart.spurs) {
    log_to = std::max(log_to, std::ceil(std::log10(spur.f_hz) + 0.05));
    highest = std::max(highest, spur.dbc);
  }
  return {plot, std::log10(chart.offsets_hz.front()), log_to,
          kDbPerRow * std::ceil(highest / kDbPerRow)};
}

std::string Fixed(const char* format, double v);

void DrawSpurs(Canvas& c, const PictureLayout& l, const ThemeLook& look, const Axes& a,
               const NoiseChart& chart) {
  const double u = l.u;
  const Box& p = a.plot;
  for (const SpurMark& spur : chart.spurs) {
    if (!a.Shows(spur.f_hz)) continue;
    const double x = a.X(spur.f_hz);
    const double y = std::clamp(a.Y(spur.dbc), p.top, p.bottom);
    const Point line[] = {{x, p.bottom}, {x, y}};
    c.Polyline(line, {look.marker, 1.6 * u, {}}, "marker", spur.name);
    c.Dot({x, y}, 2.5 * u, look.marker);
    c.Text({x, y - 5 * u}, Fixed("%.1f dBc", spur.dbc), l.small, look.text, Anchor::kMiddle);
  }
}

void DrawGrid(Canvas& c, const PictureLayout& l, const ThemeLook& look, const Axes& a) {
  DrawLogGrid(c, look, l.u, a, kRows);
}

void DrawScales(Canvas& c, const PictureLayout& l, const ThemeLook& look, const Axes& a) {
  const double u = l.u;
  const Box& p = a.plot;
  for (int k = 0; k <= kRows; ++k) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f", a.top_dbc_hz - k * kDbPerRow);
    c.Text({p.left - 6 * u, p.top + k * p.height() / kRows + 3.5 * u}, text, l.label, look.text,
           Anchor::kEnd);
  }
  c.Text({p.left - 40 * u, p.top - 10 * u}, "Phase noise L(f) (dBc/Hz)", l.label, look.text,
         Anchor::kStart);
  for (int k = static_cast<int>(std::ceil(a.log_from - 1e-9));
       k <= static_cast<int>(std::floor(a.log_to + 1e-9)); ++k)
    c.Text({a.X(std::pow(10.0, k)), p.bottom + 15 * u}, DecadeText(k), l.label, look.text,
           Anchor::kMiddle);
  c.Text({(p.left + p.right) / 2, p.bottom + 32 * u}, "Offset from the carrier (log scale)",
         l.label, look.muted, Anchor::kMiddle);
}

// The band integrated over along the bottom edge, the loop bandwidth across.
void DrawMarkers(Canvas& c, const PictureLayout& l, const ThemeLook& look, const Axes& a,
                 const NoiseChart& chart) {
  const double u = l.u;
  const Box& p = a.plot;
  const double x1 = std::clamp(a.X(chart.band.from_hz), p.left, p.right);
  const double x2 = std::clamp(a.X(chart.band.to_hz), p.left, p.right);
  if (x2 > x1) c.FillRect({x1, p.bottom - 5 * u, x2, p.bottom}, look.band);
  c.Text({x1 + 2.5 * u, p.bottom - 8 * u}, "band", l.small, look.muted, Anchor::kStart);
  if (!chart.loop_bandwidth || !a.Shows(chart.loop_bandwidth->f_hz)) return;
  const double x = a.X(chart.loop_bandwidth->f_hz);
  const Point line[] = {{x, p.top}, {x, p.bottom}};
  c.Polyline(line, {look.text, 1.1 * u, {3 * u, 2.5 * u}}, "marker", "loop-bandwidth");
  c.Text({x + 2.5 * u, p.top + 11 * u}, chart.loop_bandwidth->name, l.small, look.text,
         Anchor::kStart);
}

void DrawCurves(Canvas& c, const PictureLayout& l, const ThemeLook& look, const Axes& a,
                const NoiseChart& chart) {
  const std::vector<double>& f = chart.offsets_hz;
  std::vector<Point> points;
  for (const NoiseChartCurve& curve : chart.curves) {
    points.resize(std::min(f.size(), curve.dbc_hz.size()));
    for (size_t i = 0; i < points.size(); ++i)
      points[i] = {a.X(f[i]), HeldCoordinate(a.Y(curve.dbc_hz[i]), -5 * l.height, 6 * l.height)};
    c.Polyline(points, PenFor(l, look.*curve.look), "curve", curve.name);
  }
}

std::string Fixed(const char* format, double v) {
  char text[48];
  std::snprintf(text, sizeof text, format, v);
  return text;
}

}  // namespace

std::vector<CaptionLine> IntegratedFigures(const noise::PhaseNoiseResult& r) {
  const noise::IntegratedNoise& in = r.integrated;
  return {
      {"Band", EngineeringRangeText(in.min_hz, in.max_hz, "Hz")},
      {"Phase error", Fixed("%.4g", in.phase_error_deg_rms) + "\xC2\xB0 rms"},
      {"", Fixed("%.4g", in.phase_error_rad_rms) + " rad rms"},
      {"Jitter", EngineeringText(in.jitter_s_rms, "s") + " rms"},
  };
}

std::vector<CaptionLine> CutFigures(const noise::PhaseNoiseResult& r) {
  if (r.grid_cut_at_half_fr || r.band_cut_at_half_fr)
    return {{"Cut at FR/2 (continuous-time model)", ""}};
  return {};
}

NoisePicture::NoisePicture(NoiseChart chart, PictureOptions options)
    : chart_(std::move(chart)), options_(std::move(options)) {
  const std::vector<double>& f = chart_.offsets_hz;
  if (f.size() < 2 || !(f.front() > 0) || !(f.back() > f.front()) || chart_.curves.empty())
    Fail(error::kIllegalFunctionCall);
}

void NoisePicture::Draw(Canvas& c, double width, double height) const {
  const PictureLayout l = LayoutFor(width, height);
  const ThemeLook& look = LookOf(options_.theme);
  const Axes a = AxesFor(l.plot, chart_);
  DrawTitle(c, l, look, options_.name + " \xE2\x80\x94 Phase noise at the output");
  DrawGrid(c, l, look, a);
  DrawScales(c, l, look, a);
  c.BeginClip(a.plot);
  DrawMarkers(c, l, look, a, chart_);
  DrawCurves(c, l, look, a, chart_);
  DrawSpurs(c, l, look, a, chart_);
  c.EndClip();
  c.StrokeRect(a.plot, {look.frame, 1.0 * l.u, {}});

  std::vector<LegendEntry> legend;
  for (const NoiseChartCurve& curve : chart_.curves)
    legend.push_back({&(look.*curve.look), curve.legend});
  std::reverse(legend.begin(), legend.end());  // the total first
  DrawSidePanel(c, l, look, legend, chart_.caption, "Curves", "Integrated");
}

std::string NoisePicture::Render(PictureFormat format) const {
  return RenderDrawing(format, options_,
                       [this](Canvas& c, double width, double height) { Draw(c, width, height); });
}

}  // namespace lokr::pictures
