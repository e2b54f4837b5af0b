#pragma once
// The tolerance page: histograms of the unity-gain frequency and the phase margin over
// the trials, with the design's own value and the 1 % and 99 % points marked, and below
// them the spread of every figure, the corners' ranges and the shares of weak and failed
// trials. Graphics in the plot pages' style.

#include <string>

#include "screens/app.h"
#include "tolerance/tolerance_analysis.h"

namespace lokr {

// Draws the whole page from a clear graphics screen.
void DrawTolerancePage(App& app, const ToleranceSettings& settings, const ToleranceResult& result);

// A figure in at most seven characters, right-aligned: decimals as the magnitude leaves
// room for, an exponent form beyond 999999.
std::string FigureCell(double value);

// Histogram geometry, for the page and its tests: bin b of a panel spans the pixels
// x = left + 6 b .. left + 6 b + 4 and rises from the baseline y = 177.
inline constexpr int kToleranceBinPixels = 6;
inline constexpr int kToleranceBaseline = 177;
inline constexpr int kTolerancePanelLeft[2] = {40, 360};  // unity gain, phase margin

}  // namespace lokr
