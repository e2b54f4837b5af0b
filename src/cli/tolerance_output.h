#pragma once
// The tolerance analysis' results as JSON and as text: the statistics of each figure,
// their histograms, the worst-case corners and the shares of weak and failed trials.

#include <string>

#include "cli/json_writer.h"
#include "tolerance/tolerance_analysis.h"

namespace lokr::cli {

// "uniform" or "gaussian", as --spread takes it.
const char* SpreadName(Spread s);

// A figure's histogram as a line of bar characters, a bin each.
std::string HistogramBars(const FigureStats& s);

Json ToleranceJson(const ToleranceSettings& settings, const ToleranceResult& result);
std::string ToleranceText(const ToleranceSettings& settings, const ToleranceResult& result);

}  // namespace lokr::cli
