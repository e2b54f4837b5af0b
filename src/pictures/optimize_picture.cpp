// The jitter search's picture: log bandwidth across, log jitter up in whole decades about
// the feasible samples, a curve a margin broken where loops were left out.

#include "pictures/optimize_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/failure.h"
#include "pictures/figure_text.h"
#include "pictures/plot_drawing.h"

namespace lokr::pictures {

namespace {

// A margin's curve look, in the order the margins were scanned; more margins than looks
// take them again.
constexpr CurveLook ThemeLook::*kMarginLooks[] = {
    &ThemeLook::closed_loop,     &ThemeLook::open_loop,   &ThemeLook::error,
    &ThemeLook::phase,           &ThemeLook::filter,      &ThemeLook::noise_vco,
    &ThemeLook::noise_reference, &ThemeLook::noise_floor, &ThemeLook::noise_mash,
};

struct Axes {
  Box plot;
  double log_from, log_to;     // bandwidth, Hz
  double log_bottom, log_top;  // jitter, s: whole decades
  double X(double f_hz) const {
    return plot.left + (std::log10(f_hz) - log_from) / (log_to - log_from) * plot.width();
  }
  double Y(double jitter_s) const {
    return plot.top + (log_top - std::log10(jitter_s)) / (log_top - log_bottom) * plot.height();
  }
  bool Shows(double f_hz) const {
    return f_hz > 0 && std::log10(f_hz) >= log_from - 1e-9 && std::log10(f_hz) <= log_to + 1e-9;
  }
  int Decades() const { return static_cast<int>(std::lround(log_top - log_bottom)); }
};

Axes AxesFor(const Box& plot, const OptimizeChart& chart) {
  double low = HUGE_VAL, high = -HUGE_VAL;
  for (const noise::JitterSample& s : chart.scan)
    if (s.jitter_s) low = std::min(low, *s.jitter_s), high = std::max(high, *s.jitter_s);
  low = std::min(low, *chart.optimum.jitter_s);
  double bottom = std::floor(std::log10(low)), top = std::ceil(std::log10(high));
  if (!(top > bottom)) top = bottom + 1;
  double from = std::log10(chart.searched_hz.from), to = std::log10(chart.searched_hz.to);
  if (!(to > from)) from -= 0.5, to += 0.5;  // one bandwidth: the decade about it
  return {plot, from, to, bottom, top};
}

void DrawScales(Canvas& c, const PictureLayout& l, const ThemeLook& look, const Axes& a,
                const std::string& symbol) {
  const double u = l.u;
  const Box& p = a.plot;
  for (int k = 0; k <= a.Decades(); ++k)
    c.Text({p.left - 6 * u, p.top + k * p.height() / a.Decades() + 3.5 * u},
           EngineeringText(std::pow(10.0, a.log_top - k), "s"), l.label, look.text, Anchor::kEnd);
  c.Text({p.left - 40 * u, p.top - 10 * u}, "Integrated jitter (s rms)", l.label, look.text,
         Anchor::kStart);
  for (int k = static_cast<int>(std::ceil(a.log_from - 1e-9));
       k <= static_cast<int>(std::floor(a.log_to + 1e-9)); ++k)
    c.Text({a.X(std::pow(10.0, k)), p.bottom + 15 * u}, DecadeText(k), l.label, look.text,
           Anchor::kMiddle);
  c.Text({(p.left + p.right) / 2, p.bottom + 32 * u}, "Loop bandwidth " + symbol + " (log scale)",
         l.label, look.muted, Anchor::kMiddle);
}

std::string Fixed(const char* format, double v) {
  char text[48];
  std::snprintf(text, sizeof text, format, v);
  return text;
}

std::string Degrees(double v) { return Fixed("%.4g", v) + "\xC2\xB0"; }

// The margins in the order scanned.
std::vector<double> MarginsOf(const std::vector<noise::JitterSample>& scan) {
  std::vector<double> margins;
  for (const noise::JitterSample& s : scan)
    if (std::find(margins.begin(), margins.end(), s.pm_deg) == margins.end())
      margins.push_back(s.pm_deg);
  return margins;
}

// A margin's feasible samples, a polyline a run between left-out loops.
void DrawMarginCurve(Canvas& c, const PictureLayout& l, const Axes& a, const OptimizeChart& chart,
                     double pm_deg, const CurveLook& look, const std::string& name) {
  std::vector<Point> run;
  const auto flush = [&] {
    if (run.size() == 1) c.Dot(run.front(), 1.6 * l.u, look.colour);  // a loop between gaps
    c.Polyline(run, PenFor(l, look), "curve", name);
    run.clear();
  };
  for (const noise::JitterSample& s : chart.scan) {
    if (s.pm_deg != pm_deg) continue;
    if (s.jitter_s)
      run.push_back({a.X(s.bandwidth_hz), a.Y(*s.jitter_s)});
    else
      flush();
  }
  flush();
}

void DrawOptimum(Canvas& c, const PictureLayout& l, const ThemeLook& look, const Axes& a,
                 const OptimizeChart& chart) {
  const double u = l.u;
  const Box& p = a.plot;
  const noise::JitterSample& o = chart.optimum;
  const double x = a.X(o.bandwidth_hz), y = a.Y(*o.jitter_s);
  const Point line[] = {{x, p.top}, {x, p.bottom}};
  c.Polyline(line, {look.marker, 1.2 * u, {3 * u, 2.5 * u}}, "marker", "optimum");
  const Point tick[] = {{x - 7 * u, y}, {x + 7 * u, y}};
  c.Polyline(tick, {look.marker, 1.6 * u, {}}, "marker", "optimum-jitter");
  c.Dot({x, y}, 2.8 * u, look.marker);
  // The label on the side of the line with the more room.
  const bool right = x < (p.left + p.right) / 2;
  const double tx = right ? x + 4 * u : x - 4 * u;
  const Anchor anchor = right ? Anchor::kStart : Anchor::kEnd;
  c.Text({tx, p.top + 11 * u},
         chart.bandwidth_symbol + " " + EngineeringText(o.bandwidth_hz, "Hz") + ", PM " +
             Degrees(o.pm_deg),
         l.small, look.text, anchor);
  c.Text({tx, p.top + 22 * u}, EngineeringText(*o.jitter_s, "s") + " rms", l.small, look.text,
         anchor);
}

std::vector<CaptionLine> CaptionOf(const OptimizeChart& chart) {
  const noise::JitterSample& o = chart.optimum;
  std::vector<CaptionLine> caption = {
      {chart.bandwidth_symbol, EngineeringText(o.bandwidth_hz, "Hz")},
      {"PM", Degrees(o.pm_deg)},
      {"Jitter", EngineeringText(*o.jitter_s, "s") + " rms"},
      {"Band", EngineeringRangeText(chart.band.from_hz, chart.band.to_hz, "Hz")},
      {"Searched", EngineeringRangeText(chart.searched_hz.from, chart.searched_hz.to, "Hz")},
  };
  if (chart.min_pm_deg) caption.push_back({"Min PM", Degrees(*chart.min_pm_deg)});
  if (chart.max_spur_dbc)
    caption.push_back({"Max spur", Fixed("%.4g", *chart.max_spur_dbc) + " dBc"});
  return caption;
}

}  // namespace

OptimizePicture::OptimizePicture(OptimizeChart chart, PictureOptions options)
    : chart_(std::move(chart)), options_(std::move(options)) {
  const OptimizeChart& c = chart_;
  const bool feasible = std::any_of(c.scan.begin(), c.scan.end(), [](const auto& s) {
    return s.jitter_s && *s.jitter_s > 0 && std::isfinite(*s.jitter_s);
  });
  if (!feasible || !c.optimum.jitter_s || !(*c.optimum.jitter_s > 0) || !(c.searched_hz.from > 0) ||
      !(c.searched_hz.to >= c.searched_hz.from) || !std::isfinite(c.searched_hz.to))
    Fail(error::kIllegalFunctionCall);
}

std::string OptimizePicture::Render(PictureFormat format) const {
  return RenderDrawing(format, options_,
                       [this](Canvas& c, double width, double height) { Draw(c, width, height); });
}

void OptimizePicture::Draw(Canvas& c, double width, double height) const {
  const PictureLayout l = LayoutFor(width, height);
  const ThemeLook& look = LookOf(options_.theme);
  const Axes a = AxesFor(l.plot, chart_);
  DrawTitle(c, l, look, options_.name + " \xE2\x80\x94 Jitter against loop bandwidth");
  DrawLogGrid(c, look, l.u, a, a.Decades());
  DrawScales(c, l, look, a, chart_.bandwidth_symbol);

  const std::vector<double> margins = MarginsOf(chart_.scan);
  std::vector<LegendEntry> legend;
  c.BeginClip(a.plot);
  for (size_t i = 0; i < margins.size(); ++i) {
    const CurveLook& curve = look.*kMarginLooks[i % std::size(kMarginLooks)];
    const std::string name =
        margins.size() == 1 ? "jitter" : "jitter-pm-" + Fixed("%g", margins[i]);
    DrawMarginCurve(c, l, a, chart_, margins[i], curve, name);
    // A margin whose every loop was left out has no curve to name.
    const bool drawn = std::any_of(chart_.scan.begin(), chart_.scan.end(), [&](const auto& s) {
      return s.pm_deg == margins[i] && s.jitter_s;
    });
    if (drawn) legend.push_back({&curve, "PM " + Degrees(margins[i])});
  }
  DrawOptimum(c, l, look, a, chart_);
  c.EndClip();
  c.StrokeRect(a.plot, {look.frame, 1.0 * l.u, {}});
  DrawSidePanel(c, l, look, legend, CaptionOf(chart_), "Margins", "Least jitter");
}

}  // namespace lokr::pictures
