#pragma once
// The tolerance page of a charge-pump loop: histograms over the trials of fc, the phase
// margin, the gain margin, the closed loop's -3 dB bandwidth and its peaking, with the
// loop's own value and the 1 % and 99 % points marked; beside them the share of trials
// below the phase-margin limit, the failed ones and the corners; below them a column a
// figure of its statistics as `lokr cp tolerance` writes them. Graphics in the plot pages'
// style.

#include <string>

#include "screens/app.h"
#include "screens/cp_loop.h"
#include "tolerance/tolerance_analysis.h"

namespace lokr {

// Draws the whole page from a clear graphics screen.
void DrawCpTolerancePage(App& app, const CpLoopResult& loop, const ToleranceSettings& settings,
                         const ToleranceResult& result);

// A statistic as `lokr cp tolerance` writes it: six significant digits, "none" for a
// figure the loop does not have.
std::string CpStatisticText(double value);

// Histogram geometry, for the page and its tests: panel p's bin b spans the pixels
// x = left[p] + 4 b .. left[p] + 4 b + 2 and rises from baseline[p].
inline constexpr int kCpToleranceBinPixels = 4;
inline constexpr int kCpTolerancePanels = 5;  // fc, PM, gain margin, bandwidth, peaking
inline constexpr int kCpTolerancePanelLeft[kCpTolerancePanels] = {48, 248, 448, 48, 248};
inline constexpr int kCpTolerancePanelTop[kCpTolerancePanels] = {44, 44, 44, 128, 128};
inline constexpr int kCpToleranceBaseline[kCpTolerancePanels] = {95, 95, 95, 179, 179};
inline constexpr int kCpToleranceBarColour[kCpTolerancePanels] = {14, 10, 9, 15, 5};

// The statistics table: design, min, max, mean, std dev, 1 %, 99 % and the trials that
// gave the figure on the rows from kCpToleranceTableRow, a column of 12 a figure from
// kCpToleranceFirstFigureColumn, each right-aligned. A figure no trial gave reads "no
// trial" and "gave it" on the min and max rows.
inline constexpr int kCpToleranceTableRow = 16;
inline constexpr int kCpToleranceTableRows = 8;
inline constexpr int kCpToleranceFirstFigureColumn = 9;
inline constexpr int kCpToleranceFigureWidth = 12;

// Where the shares go, beside the lower panels.
inline constexpr int kCpToleranceSharesColumn = 57;
inline constexpr int kCpToleranceSharesRow = 9;

}  // namespace lokr
