/*
 * Paints the tolerance page from a finished set of trials, with one histogram panel and one table
 * column for each figure. kPanels sets the order of both, and chargepump::Index turns a figure
 * into the index used for its statistics and its nominal value. DrawCpTolerancePage sets the
 * graphics mode, then draws the legends, the settings line, the panels, the table and the shares.
 * Each panel sets a clip of its own and clears it before its texts. Where a figure's count is
 * zero, both the panel and the table show words in place of its statistics.
 */
#include "plots/cp_tolerance_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>
#include <string_view>

#include "chargepump/loop_evaluator.h"
#include "core/version.h"
#include "plots/plot_kit.h"

namespace lokr {

namespace {

using chargepump::LoopFigure;
using plot::DottedLine;
using plot::PlotLabel;
using plot::PlotText;

constexpr int kPanelWidth = kHistogramBins * kCpToleranceBinPixels;
// One pixel narrower than the bin, which leaves a gap between neighbouring bars.
constexpr int kBarPixels = kCpToleranceBinPixels - 1;
constexpr int kPanelRows = 6;  // text rows from a panel's title to its range labels

constexpr int kNominalColour = 12;
constexpr int kPercentileColour = 11;
constexpr int kLimitColour = 13;

struct Panel {
  LoopFigure figure;
  std::string_view title;
  std::string_view table_name;  // the table's heading
};

// The position in this list is also the index into the header's arrays of panel edges, baselines
// and bar colours, so a change of order here must be made there too.
constexpr Panel kPanels[kCpTolerancePanels] = {
    {LoopFigure::kCrossover, "Crossover fc  (HZ)", "fc  HZ"},
    {LoopFigure::kPhaseMargin, "Phase Margin  (Deg)", "PM  Deg"},
    {LoopFigure::kGainMargin, "Gain Margin  (dB)", "GM  dB"},
    {LoopFigure::kBandwidth, "-3 dB Bandwidth (HZ)", "BW  HZ"},
    {LoopFigure::kPeaking, "Peaking  (dB)", "Peak  dB"},
};

// An order-2 loop's phase tends to -180 Degrees and never reaches it. Two rows clear of
// the panel's frame.
constexpr std::string_view kNoGainMargin[] = {
    "An order-2 loop has",
    "no gain margin.",
};

// In the first key's text the literal is split so that the hex escape stops before F1, whose
// characters are hex digits as well.
constexpr PlotLabel kLegends[] = {
    {1, 14, 11, kVersionText},
    {1, 48, 11, "CHARGE-PUMP TOLERANCES"},
    {25, 1, 13,
     "\x18"
     "F1"},
    {25, 5, 7, "SCRN DUMP"},
    {25, 17, 13, "P"},
    {25, 19, 7, "PICTURE"},
    {25, 55, 6, "<CR> FOR RESULTS"},
};

std::string Format(const char* format, double a) {
  char text[64];
  std::snprintf(text, sizeof text, format, a);
  return text;
}

// Text at or over the width comes back whole, not cut, and the test also keeps the unsigned
// subtraction from wrapping. "1.5" in a width of 12 gets nine spaces in front.
std::string RightAligned(const std::string& text, int width) {
  return text.size() >= static_cast<std::size_t>(width)
             ? text
             : std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

std::string SettingsLine(const ToleranceSettings& s) {
  return "R " + Format("%g%%", s.r_percent) + "  C " + Format("%g%%", s.c_percent) + "  Kvco " +
         Format("%g%%", s.kv_percent) + "  Icp " + Format("%g%%", s.kd_percent) + "   " +
         std::to_string(s.trials) + " Trials  Seed " + std::to_string(s.seed) + "  " +
         (s.spread == Spread::kGaussian ? "Gaussian" : "Uniform");
}

// The pixel column of a value on a panel's axis, or -1 outside it.
int AxisColumn(int left, const FigureStats& s, double value) {
  // Written as a negation so that a NaN, which fails both comparisons, is also reported as outside
  // the axis.
  if (s.count == 0 || !(value >= s.min && value <= s.max)) return -1;
  // When all trials gave the same value the axis has no length; the left edge is used and the
  // division by zero below avoided.
  if (s.max == s.min) return left;
  // Scaled by the width less one, so that the minimum falls on the panel's first pixel column and
  // the maximum on its last.
  const double x = (value - s.min) / (s.max - s.min) * (kPanelWidth - 1);
  return left + static_cast<int>(std::lround(x));
}

void DrawPanel(App& app, int p, const CpLoopResult& loop, const ToleranceSettings& settings,
               const ToleranceResult& result) {
  GraphicsScreen& g = app.con.graphics();
  const Panel& panel = kPanels[p];
  const std::size_t k = chargepump::Index(panel.figure);
  const FigureStats& s = result.stats[k];
  const int left = kCpTolerancePanelLeft[p], top = kCpTolerancePanelTop[p];
  const int baseline = kCpToleranceBaseline[p], right = left + kPanelWidth - 1;
  g.SetClip(left, top, right, baseline + 1, plot::PlotBackgroundColour(app), 7);
  const int grid = plot::PlotGridColour(app);
  for (int quarter = 1; quarter <= 3; ++quarter) {
    const int x = left + kPanelWidth * quarter / 4;
    DottedLine(g, x, top, x, baseline + 1, grid);
  }
  // Keeps the fullest bar clear of the top: with top 44 and baseline 95 it is 47 pixels high and
  // covers rows 49 to 95.
  const int tallest_bar = baseline - top - 4;
  // Bars are measured against the fullest bin of their own panel, so heights cannot be compared
  // between panels. With a tallest of 200, a single trial works out at 0.235 pixels, rounds to 0
  // and is raised to 1. If all bins are empty the loop does not run, which also avoids dividing by
  // zero.
  const int tallest = *std::max_element(s.histogram.begin(), s.histogram.end());
  for (int b = 0; b < kHistogramBins && tallest > 0; ++b) {
    const int count = s.histogram[b];
    if (count == 0) continue;
    // Every occupied bin shows, however few trials it holds.
    const int height = std::max(
        1, static_cast<int>(std::lround(static_cast<double>(count) / tallest * tallest_bar)));
    const int x = left + b * kCpToleranceBinPixels;
    // The corner rows both belong to the bar, hence the + 1: a height of 1 fills just the baseline
    // row.
    g.FillRect(x, baseline - height + 1, x + kBarPixels - 1, baseline, kCpToleranceBarColour[p]);
  }
  // A value outside the trials' minimum and maximum has no place on the axis and gets no line.
  // That can happen to the phase-margin limit and to the nominal value.
  const auto mark = [&](double value, int colour, bool dotted) {
    const int x = AxisColumn(left, s, value);
    if (x < 0) return;
    if (dotted)
      DottedLine(g, x, top, x, baseline + 1, colour);
    else
      g.Line(x, top, x, baseline + 1, colour);
  };
  mark(s.p1, kPercentileColour, true);
  mark(s.p99, kPercentileColour, true);
  if (panel.figure == LoopFigure::kPhaseMargin) mark(settings.pm_limit_deg, kLimitColour, true);
  // Drawn last and solid, so the design's own value stays visible where it meets a percentile or
  // the limit.
  mark(result.nominal[k], kNominalColour, false);
  // Cleared before the texts, since the title and the range labels lie outside the clipped box.
  g.ClearClip();

  const int column = left / kCellWidth + 1;
  // Text rows count from 1, so the zero-based row that holds the panel's top edge is, used as a
  // row number, the one just above it.
  const int title_row = top / kCellHeight;
  PlotText(g, title_row, column, 15, panel.title);
  // Leaves after the title and a notice, since there is no range to label.
  if (s.count == 0) {
    int row = title_row + 2;
    if (loop.filter.kind.order == 2 && panel.figure == LoopFigure::kGainMargin) {
      for (std::string_view line : kNoGainMargin) PlotText(g, row++, column, 12, line);
    } else {
      PlotText(g, row, column, 12, "No trial gave it");
    }
    return;
  }
  const std::string low = CpStatisticText(s.min), high = CpStatisticText(s.max);
  PlotText(g, title_row + kPanelRows - 1, column - 1, 7, low);
  // Starts far enough left for its last character to fall in the text column that holds the
  // panel's right edge, whatever its length.
  PlotText(g, title_row + kPanelRows - 1, right / kCellWidth + 2 - static_cast<int>(high.size()), 7,
           high);
}

void DrawTable(GraphicsScreen& g, const ToleranceResult& result) {
  // The order is tied to the cells below: row 0 is the nominal value, rows 1 to 6 the statistics
  // and row 7 the count.
  constexpr std::string_view kRowNames[kCpToleranceTableRows] = {
      "design", "min", "max", "mean", "std dev", "1 %", "99 %", "trials"};
  for (int r = 0; r < kCpToleranceTableRows; ++r)
    PlotText(g, kCpToleranceTableRow + r, 1, 11, kRowNames[r]);
  int column = kCpToleranceFirstFigureColumn;
  for (const Panel& panel : kPanels) {
    const std::size_t k = chargepump::Index(panel.figure);
    const FigureStats& s = result.stats[k];
    const auto cell = [&](int r, int colour, const std::string& text) {
      PlotText(g, kCpToleranceTableRow + r, column, colour,
               RightAligned(text, kCpToleranceFigureWidth));
    };
    // Row -1 puts the heading on the line above the table's first row.
    cell(-1, 14, std::string(panel.table_name));
    // Written even when no trial gave the figure; a NaN then reads "none".
    cell(0, 15, CpStatisticText(result.nominal[k]));
    if (s.count == 0) {
      // Split over two rows because the whole phrase is longer than a column's 12 characters.
      cell(1, 12, "no trial");
      cell(2, 12, "gave it");
    } else {
      int r = 1;
      // Must follow the row names from "min" to "99 %". The loop leaves r at 7, the row of the
      // trial count.
      for (const double v : {s.min, s.max, s.mean, s.sd, s.p1, s.p99})
        cell(r++, 15, CpStatisticText(v));
      cell(r, 15, std::to_string(s.count));
    }
    column += kCpToleranceFigureWidth;
  }
}

// The shares beside the panels, in the command line's words.
void DrawShares(GraphicsScreen& g, const ToleranceSettings& settings,
                const ToleranceResult& result) {
  const int column = kCpToleranceSharesColumn;
  int row = kCpToleranceSharesRow;
  PlotText(g, row++, column, 15, "Phase margin below");
  PlotText(g, row++, column, 7,
           Format("%g deg: ", settings.pm_limit_deg) + std::to_string(result.pm_below_limit) +
               " of " + std::to_string(result.trials));
  // Shares are fractions and are multiplied by 100 for display: 0.01234 reads "1.234 %".
  PlotText(g, row++, column, 7, Format("trials (%.4g %%)", 100 * result.pm_below_share));
  PlotText(g, row++, column, result.failed ? 12 : 7,
           "Failed trials: " + std::to_string(result.failed));
  std::string failures = Format("(%.4g %%)", 100 * result.failure_share);
  // Format takes a double, so the whole numbers are printed with no decimals: failure 5 met three
  // times adds " #5 x3".
  for (const FailureCount& f : result.failures)
    failures += Format(" #%.0f", f.number) + Format(" x%.0f", f.count);
  // A long list of failures is cut at the page's edge: from column 57 there is room for 80 - 57 +
  // 1 = 24 characters.
  PlotText(g, row++, column, result.failed ? 12 : 7, failures.substr(0, 80 - column + 1));
  PlotText(g, row, column, 7,
           "Corners " + std::to_string(result.corners) + ", " +
               std::to_string(result.corners_failed) + " failed");
}

}  // namespace

std::string CpStatisticText(double value) {
  // NaN is how a figure the loop does not have arrives here; the test keeps it from being printed
  // as a number.
  return std::isnan(value) ? std::string("none") : Format("%.6g", value);
}

void DrawCpTolerancePage(App& app, const CpLoopResult& loop, const ToleranceSettings& settings,
                         const ToleranceResult& result) {
  app.con.SetGraphicsMode();
  GraphicsScreen& g = app.con.graphics();
  for (const PlotLabel& l : kLegends) PlotText(g, l.row, l.column, l.colour, l.text);
  // Starting in column 14, this length ends the line exactly in the last text column.
  PlotText(g, 2, 14, 14, SettingsLine(settings).substr(0, kTextColumns - 13));
  for (int p = 0; p < kCpTolerancePanels; ++p) DrawPanel(app, p, loop, settings, result);
  DrawTable(g, result);
  DrawShares(g, settings, result);
}

}  // namespace lokr
