// The histograms one above the other, each over its figure's range with a count scale of
// 1-2-5 steps on the left; bars are DataRects named after the figure's key.

#include "pictures/tolerance_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "pictures/figure_text.h"
#include "pictures/picture_layout.h"
#include "pictures/plot_drawing.h"

namespace lokr::pictures {

namespace {

constexpr int kCountRows = 4;
constexpr int kValueColumns = 4;
constexpr double kPanelGap = 52;  // layout units between the two panels

std::string Format(const char* format, double v) {
  char text[64];
  std::snprintf(text, sizeof text, format, v);
  return text;
}

// What follows a value of the unit: a degree sign, or the unit after a space.
std::string UnitSuffix(const loop::FigureInfo& figure) {
  if (figure.unit == "deg") return "\xC2\xB0";
  return figure.unit.empty() ? "" : " " + std::string(figure.unit);
}

// Frequencies in engineering notation, anything else to two decimals.
std::string ValueText(const loop::FigureInfo& figure, double v) {
  if (std::isnan(v)) return "none";  // a figure the loop itself does not have
  if (figure.unit == "Hz") return EngineeringText(v, "Hz");
  return Format("%.2f", v) + UnitSuffix(figure);
}

std::string Percent(double share) { return Format("%.2f %%", share * 100); }

// The smallest 1, 2 or 5 times a power of ten that kCountRows rows reach `count` with.
double CountStep(int count) {
  const double least = std::max(1.0, count / double{kCountRows});
  const double decade = std::pow(10.0, std::floor(std::log10(least)));
  for (const double m : {1.0, 2.0, 5.0, 10.0})
    if (m * decade >= least) return m * decade;
  return 10 * decade;
}

struct Axis {
  Box box;
  double from, to;  // values across the panel
  double count_top;

  double X(double v) const { return box.left + (v - from) / (to - from) * box.width(); }
  double Y(double count) const { return box.bottom - count / count_top * box.height(); }
  bool Shows(double v) const { return v >= from && v <= to; }
};

// A figure with no spread still gets an axis around its one value.
Axis AxisFor(const Box& box, const FigureStats& s) {
  double from = s.min, to = s.max;
  if (!(to > from)) {
    const double half = std::max(std::fabs(from) * 1e-3, 1e-6);
    from -= half;
    to += half;
  }
  const int tallest = *std::max_element(s.histogram.begin(), s.histogram.end());
  return {box, from, to, CountStep(tallest) * kCountRows};
}

void DrawPanel(Canvas& c, const PictureLayout& l, const ThemeLook& look,
               const TolerancePanel& panel, const Box& box, const ToleranceResult& r) {
  const double u = l.u;
  const FigureStats& s = r.stats[panel.figure];
  const loop::FigureInfo& figure = r.figures[panel.figure];
  const std::string key(figure.key);
  c.Text({box.left, box.top - 7 * u}, panel.title, l.heading, look.text, Anchor::kStart);
  c.FillRect(box, look.plot);
  const Pen grid{look.grid, 0.8 * u, {}};
  if (s.count == 0) {
    c.Text({(box.left + box.right) / 2, (box.top + box.bottom) / 2}, "No trial gave a value",
           l.label, look.text, Anchor::kMiddle);
    c.StrokeRect(box, {look.frame, 1.0 * u, {}});
    return;
  }
  const Axis a = AxisFor(box, s);
  for (int k = 0; k <= kCountRows; ++k) {
    const double count = a.count_top * k / kCountRows;
    const double y = a.Y(count);
    if (k > 0 && k < kCountRows) {
      const Point line[] = {{box.left, y}, {box.right, y}};
      c.Polyline(line, grid, "grid", "");
    }
    c.Text({box.left - 6 * u, y + 3.5 * u}, Format("%.0f", count), l.label, look.text,
           Anchor::kEnd);
  }
  for (int k = 0; k <= kValueColumns; ++k) {
    const double x = box.left + box.width() * k / kValueColumns;
    if (k > 0 && k < kValueColumns) {
      const Point line[] = {{x, box.top}, {x, box.bottom}};
      c.Polyline(line, grid, "grid", "");
    }
    const Anchor anchor = k == 0               ? Anchor::kStart
                          : k == kValueColumns ? Anchor::kEnd
                                               : Anchor::kMiddle;
    c.Text({x, box.bottom + 14 * u},
           ValueText(figure, a.from + (a.to - a.from) * k / kValueColumns), l.label, look.text,
           anchor);
  }

  // The bins of FigureStats span [min, max]; with no spread every trial is in the first,
  // drawn a bin wide around the value.
  const double bin = (s.max - s.min) / kHistogramBins;
  const double bin_width = bin > 0 ? a.X(s.min + bin) - a.X(s.min) : box.width() / kHistogramBins;
  const double first_left = bin > 0 ? a.X(s.min) : a.X(s.min) - bin_width / 2;
  const double gap = std::min(0.8 * u, bin_width * 0.15);
  c.BeginClip(box);
  for (int b = 0; b < kHistogramBins; ++b) {
    const int count = s.histogram[b];
    if (count == 0) continue;
    const double left = first_left + b * bin_width;
    c.DataRect({left + gap, a.Y(count), left + bin_width - gap, box.bottom}, look.*panel.bars,
               "bar", key);
  }
  const auto across = [&](double v, const CurveLook& pen, const char* name) {
    if (!a.Shows(v)) return;
    const Point line[] = {{a.X(v), box.top}, {a.X(v), box.bottom}};
    c.Polyline(line, PenFor(l, pen), "marker", name);
  };
  across(s.p1, look.percentile, "1%");
  across(s.p99, look.percentile, "99%");
  if (panel.limit) across(*panel.limit, look.limit, "limit");
  across(r.nominal[panel.figure], look.design_value, "design");
  c.EndClip();
  c.StrokeRect(box, {look.frame, 1.0 * u, {}});
}

std::string RangeText(const loop::FigureInfo& figure, double low, double high) {
  if (figure.unit == "Hz") return EngineeringRangeText(low, high, "Hz");
  return Format("%.2f", low) + " .. " + ValueText(figure, high);
}

std::vector<CaptionLine> SpreadFigures(const ToleranceChart& chart,
                                       const ToleranceSettings& settings,
                                       const ToleranceResult& r) {
  std::vector<CaptionLine> lines = {
      {"Tolerance R / C",
       Format("%g %%", settings.r_percent) + " / " + Format("%g %%", settings.c_percent)},
      {chart.gains_label,
       Format("%g %%", settings.kv_percent) + " / " + Format("%g %%", settings.kd_percent)},
      {"Trials (seed)",
       Format("%.0f", r.trials) + " (" + Format("%.0f", static_cast<double>(settings.seed)) + ")"},
      {"Spread", settings.spread == Spread::kGaussian ? "Gaussian, 3\xCF\x83" : "uniform"},
  };
  bool peaks_inside = false;
  for (const TolerancePanel& panel : chart.panels) {
    const std::size_t k = panel.figure;
    const loop::FigureInfo& figure = r.figures[k];
    const FigureStats& s = r.stats[k];
    const CornerRange& corners = r.corner_ranges[k];
    const std::string& name = panel.short_name;
    lines.push_back({name + " design", ValueText(figure, r.nominal[k])});
    if (chart.brief) {
      lines.push_back({name + " mean", s.count == 0 ? "none gave a value"
                                                    : ValueText(figure, s.mean) + " \xC2\xB1 " +
                                                          ValueText(figure, s.sd)});
      continue;
    }
    if (s.count == 0) {
      lines.push_back({name + " trials", "none gave a value"});
    } else {
      lines.push_back({name + " mean", ValueText(figure, s.mean)});
      lines.push_back({name + " std dev", ValueText(figure, s.sd)});
      lines.push_back({name + " 1..99 %", RangeText(figure, s.p1, s.p99)});
    }
    if (corners.count > 0)
      lines.push_back({name + " corners", RangeText(figure, corners.min, corners.max) +
                                              (corners.peaks_inside ? " *" : "")});
    peaks_inside = peaks_inside || corners.peaks_inside;
  }
  lines.push_back(
      {"PM below " + Format("%g", settings.pm_limit_deg) + "\xC2\xB0", Percent(r.pm_below_share)});
  lines.push_back({"Failed trials", Percent(r.failure_share)});
  if (peaks_inside) lines.push_back({"* peaks inside the corners", ""});
  return lines;
}

// The panels' boxes: equal heights a gap apart, the last ending at the plot's bottom.
std::vector<Box> PanelBoxes(const PictureLayout& l, std::size_t count) {
  const Box& p = l.plot;
  const double gap = kPanelGap * l.u;
  const auto n = static_cast<double>(count);
  const double panel_height = (p.height() - (n - 1) * gap) / n;
  std::vector<Box> boxes;
  for (std::size_t i = 0; i < count; ++i) {
    if (i + 1 == count) {
      boxes.push_back({p.left, p.bottom - panel_height, p.right, p.bottom});
    } else {
      const double top = p.top + static_cast<double>(i) * (panel_height + gap);
      boxes.push_back({p.left, top, p.right, top + panel_height});
    }
  }
  return boxes;
}

}  // namespace

TolerancePicture::TolerancePicture(ToleranceChart chart, const ToleranceSettings& settings,
                                   ToleranceResult result, PictureOptions options)
    : chart_(std::move(chart)),
      settings_(settings),
      result_(std::move(result)),
      options_(std::move(options)) {}

void TolerancePicture::Draw(Canvas& c, double width, double height) const {
  const PictureLayout l = LayoutFor(width, height);
  const ThemeLook& look = LookOf(options_.theme);
  DrawTitle(c, l, look, options_.name + " \xE2\x80\x94 Tolerance analysis");
  const double u = l.u;
  const Box& p = l.plot;
  const std::vector<Box> boxes = PanelBoxes(l, chart_.panels.size());
  for (std::size_t i = 0; i < boxes.size(); ++i)
    DrawPanel(c, l, look, chart_.panels[i], boxes[i], result_);
  c.Text({(p.left + p.right) / 2, p.bottom + 32 * u},
         "Trials per bin, 40 bins over each figure's range", l.label, look.muted, Anchor::kMiddle);

  // The bars' looks live as long as the legend that points at them.
  std::vector<CurveLook> bars;
  bars.reserve(chart_.panels.size());
  for (const TolerancePanel& panel : chart_.panels) bars.push_back({look.*panel.bars, 7, {}});
  std::vector<LegendEntry> legend;
  if (chart_.brief && !bars.empty())
    legend.push_back({bars.data(), "The trials"});
  else
    for (std::size_t i = 0; i < bars.size(); ++i)
      legend.push_back({&bars[i], chart_.panels[i].short_name + " of the trials"});
  legend.push_back({&look.design_value, "The design's value"});
  legend.push_back({&look.percentile, "1 % and 99 % points"});
  for (const TolerancePanel& panel : chart_.panels)
    if (panel.limit)
      legend.push_back({&look.limit, panel.short_name + " limit " + Format("%g", *panel.limit) +
                                         UnitSuffix(result_.figures[panel.figure])});
  DrawSidePanel(c, l, look, legend, SpreadFigures(chart_, settings_, result_), "Marks", "Spread");
}

std::string TolerancePicture::Render(PictureFormat format) const {
  return RenderDrawing(format, options_,
                       [this](Canvas& c, double width, double height) { Draw(c, width, height); });
}

}  // namespace lokr::pictures
