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

Axes AxesFor(const Box& plot, const noise::PhaseNoiseResult& r) {
  const std::size_t total = r.Column(noise::kTotalColumn);
  double highest = noise::kNoiseFloorDbcHz;
  for (const noise::NoisePoint& p : r.points) highest = std::max(highest, p.dbc_hz[total]);
  return {plot, std::log10(r.points.front().offset_hz), std::log10(r.points.back().offset_hz),
          kDbPerRow * std::ceil(highest / kDbPerRow)};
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

// The band integrated over along the bottom edge, the loop bandwidth (fo) across.
void DrawMarkers(Canvas& c, const PictureLayout& l, const ThemeLook& look, const Axes& a,
                 const DesignState& ds, const noise::IntegratedNoise& band) {
  const double u = l.u;
  const Box& p = a.plot;
  const double x1 = std::clamp(a.X(band.min_hz), p.left, p.right);
  const double x2 = std::clamp(a.X(band.max_hz), p.left, p.right);
  if (x2 > x1) c.FillRect({x1, p.bottom - 5 * u, x2, p.bottom}, look.band);
  c.Text({x1 + 2.5 * u, p.bottom - 8 * u}, "band", l.small, look.muted, Anchor::kStart);
  if (!a.Shows(ds.FO)) return;
  const double x = a.X(ds.FO);
  const Point line[] = {{x, p.top}, {x, p.bottom}};
  c.Polyline(line, {look.text, 1.1 * u, {3 * u, 2.5 * u}}, "marker", "loop-bandwidth");
  c.Text({x + 2.5 * u, p.top + 11 * u}, "loop BW (fo)", l.small, look.text, Anchor::kStart);
}

void DrawCurves(Canvas& c, const PictureLayout& l, const ThemeLook& look, const Axes& a,
                const noise::PhaseNoiseResult& r) {
  std::vector<Point> points(r.points.size());
  for (const NoiseCurve& curve : kNoiseCurves) {
    const std::size_t k = r.Column(curve.column);
    for (size_t i = 0; i < r.points.size(); ++i) {
      const noise::NoisePoint& np = r.points[i];
      points[i] = {a.X(np.offset_hz),
                   HeldCoordinate(a.Y(np.dbc_hz[k]), -5 * l.height, 6 * l.height)};
    }
    c.Polyline(points, PenFor(l, look.*curve.look), "curve", curve.name);
  }
}

std::string Fixed(const char* format, double v) {
  char text[48];
  std::snprintf(text, sizeof text, format, v);
  return text;
}

std::vector<CaptionLine> IntegratedFigures(const DesignState& ds,
                                           const noise::PhaseNoiseResult& r) {
  const noise::IntegratedNoise& in = r.integrated;
  std::vector<CaptionLine> lines = {
      {"Band", EngineeringRangeText(in.min_hz, in.max_hz, "Hz")},
      {"Phase error", Fixed("%.4g", in.phase_error_deg_rms) + "\xC2\xB0 rms"},
      {"", Fixed("%.4g", in.phase_error_rad_rms) + " rad rms"},
      {"Jitter", EngineeringText(in.jitter_s_rms, "s") + " rms"},
      {"Loop BW (fo)", EngineeringText(ds.FO, "Hz")},
      {"Output N\xC2\xB7"
       "FR",
       EngineeringText(double{ds.N} * double{ds.FR}, "Hz")},
      {"N", Fixed("%g", ds.N)},
      {"fr (reference)", EngineeringText(ds.FR, "Hz")},
  };
  if (r.grid_cut_at_half_fr || r.band_cut_at_half_fr)
    lines.push_back({"Cut at FR/2 (continuous-time model)", ""});
  return lines;
}

}  // namespace

NoisePicture::NoisePicture(const DesignState& ds, noise::PhaseNoiseResult result,
                           PictureOptions options)
    : ds_(ds), result_(std::move(result)), options_(std::move(options)) {
  if (result_.points.size() < 2 || !(result_.points.front().offset_hz > 0) ||
      !(result_.points.back().offset_hz > result_.points.front().offset_hz))
    Fail(error::kIllegalFunctionCall);
}

void NoisePicture::Draw(Canvas& c, double width, double height) const {
  const PictureLayout l = LayoutFor(width, height);
  const ThemeLook& look = LookOf(options_.theme);
  const Axes a = AxesFor(l.plot, result_);
  DrawTitle(c, l, look, options_.name + " \xE2\x80\x94 Phase noise at the output");
  DrawGrid(c, l, look, a);
  DrawScales(c, l, look, a);
  c.BeginClip(a.plot);
  DrawMarkers(c, l, look, a, ds_, result_.integrated);
  DrawCurves(c, l, look, a, result_);
  c.EndClip();
  c.StrokeRect(a.plot, {look.frame, 1.0 * l.u, {}});

  std::vector<LegendEntry> legend;
  for (auto it = std::rbegin(kNoiseCurves); it != std::rend(kNoiseCurves); ++it)
    legend.push_back({&(look.*it->look), it->legend});
  DrawSidePanel(c, l, look, legend, IntegratedFigures(ds_, result_), "Curves", "Integrated");
}

std::string NoisePicture::Render(PictureFormat format) const {
  return RenderDrawing(format, options_,
                       [this](Canvas& c, double width, double height) { Draw(c, width, height); });
}

}  // namespace lokr::pictures
