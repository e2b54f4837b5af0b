#include "plots/tolerance_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "core/version.h"
#include "engine/loop_figures.h"
#include "plots/plot_kit.h"

namespace lokr {

namespace {

using plot::DottedLine;
using plot::PlotLabel;
using plot::PlotText;

constexpr int kPanelTop = 60;
constexpr int kPanelBottom = 178;  // the frame's inner edge; bars stand on the row above
constexpr int kPanelWidth = kHistogramBins * kToleranceBinPixels;
constexpr int kBarPixels = kToleranceBinPixels - 1;
constexpr int kTallestBar = kToleranceBaseline - kPanelTop - 4;

constexpr int kNominalColour = 12;
constexpr int kPercentileColour = 11;
constexpr int kLimitColour = 13;

struct Panel {
  Figure figure;
  int left;
  int bar_colour;
  std::string_view title;
};

constexpr Panel kPanels[] = {
    {Figure::kUnityGain, kTolerancePanelLeft[0], 14, "Unity-Gain Frequency FO  (HZ)"},
    {Figure::kPhaseMargin, kTolerancePanelLeft[1], 10, "Phase Margin @ FO  (Deg)"},
};

// The rows of the figures table, in its order.
struct TableRow {
  Figure figure;
  std::string_view name;  // 7 columns
};

constexpr TableRow kTableRows[] = {
    {Figure::kUnityGain, "FO   HZ"},     {Figure::kPhaseMargin, "PM  Deg"},
    {Figure::kLowGainMargin, "GMLO dB"}, {Figure::kHighGainMargin, "GMHI dB"},
    {Figure::kLockIn, "FL   HZ"},        {Figure::kDamping, "DF     "},
};

constexpr int kHeaderRow = 16;
constexpr std::string_view kHeader =
    "Figure  Nominal     Min     Max    Mean Std Dev     1 %    99 % CornMin CornMax";

constexpr PlotLabel kLegends[] = {
    {2, 14, 11, kVersionText},
    {2, 52, 11, "TOLERANCE ANALYSIS"},
    {25, 1, 13,
     "\x18"
     "F1"},
    {25, 5, 7, "SCRN DUMP"},
    {25, 55, 6, "<CR> FOR RESULTS"},
};

std::string Format(const char* format, double a) {
  char text[64];
  std::snprintf(text, sizeof text, format, a);
  return text;
}

std::string Percent(double share) { return Format("%.2f %%", share * 100); }

std::string SettingsLine(const ToleranceSettings& settings) {
  return "R " + Format("%g%%", settings.r_percent) + "  C " + Format("%g%%", settings.c_percent) +
         "  KV " + Format("%g%%", settings.kv_percent) + "  KD " +
         Format("%g%%", settings.kd_percent) + "   " + Format("%.0f", settings.trials) +
         " Trials  Seed " + Format("%.0f", static_cast<double>(settings.seed)) + "  " +
         (settings.spread == Spread::kGaussian ? "Gaussian" : "Uniform");
}

// The pixel column of a value on a panel's axis, or -1 outside it.
int AxisColumn(const Panel& panel, const FigureStats& s, double value) {
  if (s.count == 0 || value < s.min || value > s.max) return -1;
  if (s.max == s.min) return panel.left;
  const double x = (value - s.min) / (s.max - s.min) * (kPanelWidth - 1);
  return panel.left + static_cast<int>(std::lround(x));
}

void DrawPanel(App& app, const Panel& panel, const ToleranceSettings& settings,
               const ToleranceResult& result) {
  GraphicsScreen& g = app.con.graphics();
  const FigureStats& s = result.stats[Index(panel.figure)];
  const int right = panel.left + kPanelWidth - 1;
  g.SetClip(panel.left, kPanelTop, right, kPanelBottom, plot::PlotBackgroundColour(app), 7);
  const int grid = plot::PlotGridColour(app);
  for (int quarter = 1; quarter <= 3; ++quarter) {
    const int x = panel.left + kPanelWidth * quarter / 4;
    DottedLine(g, x, kPanelTop, x, kPanelBottom, grid);
  }
  const int tallest = *std::max_element(s.histogram.begin(), s.histogram.end());
  for (int b = 0; b < kHistogramBins && tallest > 0; ++b) {
    const int count = s.histogram[b];
    if (count == 0) continue;
    // Every occupied bin shows, however few trials it holds.
    const int height = std::max(
        1, static_cast<int>(std::lround(static_cast<double>(count) / tallest * kTallestBar)));
    const int x = panel.left + b * kToleranceBinPixels;
    g.FillRect(x, kToleranceBaseline - height + 1, x + kBarPixels - 1, kToleranceBaseline,
               panel.bar_colour);
  }
  const auto mark = [&](double value, int colour, bool dotted) {
    const int x = AxisColumn(panel, s, value);
    if (x < 0) return;
    if (dotted)
      DottedLine(g, x, kPanelTop, x, kPanelBottom, colour);
    else
      g.Line(x, kPanelTop, x, kPanelBottom, colour);
  };
  mark(s.p1, kPercentileColour, true);
  mark(s.p99, kPercentileColour, true);
  if (panel.figure == Figure::kPhaseMargin) mark(settings.pm_limit_deg, kLimitColour, true);
  mark(result.nominal[Index(panel.figure)], kNominalColour, false);
  g.ClearClip();

  const int column = panel.left / kCellWidth + 1;
  PlotText(g, 4, column, 15, panel.title);
  if (s.count == 0) {
    PlotText(g, 9, column + 5, 12, "No trial gave a value");
    return;
  }
  const std::string low = FigureCell(s.min), high = FigureCell(s.max);
  PlotText(g, 14, column - 1, 7, low);
  PlotText(g, 14, right / kCellWidth + 2 - static_cast<int>(high.size()), 7, high);
}

void DrawTable(GraphicsScreen& g, const ToleranceResult& result) {
  PlotText(g, kHeaderRow, 1, 11, kHeader);
  int row = kHeaderRow + 1;
  for (const TableRow& t : kTableRows) {
    const int k = Index(t.figure);
    const FigureStats& s = result.stats[k];
    const CornerRange& c = result.corner_ranges[k];
    PlotText(g, row, 1, 14, t.name);
    std::string cells = FigureCell(result.nominal[k]);
    for (const double v : {s.min, s.max, s.mean, s.sd, s.p1, s.p99})
      cells += ' ' + (s.count ? FigureCell(v) : std::string(7, '-'));
    for (const double v : {c.min, c.max}) cells += ' ' + (c.count ? FigureCell(v) : "      -");
    PlotText(g, row, 9, 15, cells);
    // A figure that peaks inside the box is not bounded by its corners.
    if (c.peaks_inside) PlotText(g, row, 80, 12, "*");
    ++row;
  }
}

void DrawShares(GraphicsScreen& g, const ToleranceSettings& settings,
                const ToleranceResult& result) {
  std::string corners = Format("Corners %.0f", result.corners);
  if (result.corners_failed) corners += Format(" (%.0f failed)", result.corners_failed);
  PlotText(g, 23, 1, 7, corners);
  PlotText(g, 23, 22, 12, "* peaks inside the corners");
  PlotText(g, 23, 50, 7,
           Format("PM < %g Deg: ", settings.pm_limit_deg) + Percent(result.pm_below_share));
  std::string failed = "Failed trials: " + Percent(result.failure_share);
  for (const FailureCount& f : result.failures)
    failed += Format("  Error #%.0f", f.number) + Format(" x %.0f", f.count);
  PlotText(g, 24, 1, result.failed ? 12 : 7, failed.substr(0, kTextColumns));
}

}  // namespace

std::string FigureCell(double value) {
  const double size = std::fabs(value);
  std::string text;
  if (size >= 999999.5)
    text = Format("%.1E", value);
  else if (size >= 9999.95)
    text = Format("%.0f", value);
  else if (size >= 999.995)
    text = Format("%.1f", value);
  else if (size >= 99.9995)
    text = Format("%.2f", value);
  else if (size >= 9.99995)
    text = Format("%.3f", value);
  else
    text = Format("%.4f", value);
  if (text.size() > 7) text = Format("%.0E", value);
  return std::string(7 - std::min<std::size_t>(7, text.size()), ' ') + text;
}

void DrawTolerancePage(App& app, const ToleranceSettings& settings, const ToleranceResult& result) {
  app.con.SetGraphicsMode();
  GraphicsScreen& g = app.con.graphics();
  for (const PlotLabel& l : kLegends) PlotText(g, l.row, l.column, l.colour, l.text);
  PlotText(g, 3, 12, 14, SettingsLine(settings).substr(0, kTextColumns - 11));
  for (const Panel& panel : kPanels) DrawPanel(app, panel, settings, result);
  DrawTable(g, result);
  DrawShares(g, settings, result);
}

}  // namespace lokr
