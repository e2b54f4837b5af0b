#pragma once
// lokr tolerance: random trials of a design with its parts spread over their tolerances,
// the statistics of each figure, their histograms, the worst-case corners and the
// shares of weak and failed trials.

#include <CLI/CLI.hpp>
#include <string>

#include "cli/arguments.h"
#include "cli/json_writer.h"
#include "tolerance/tolerance_analysis.h"

namespace lokr::cli {

void AddToleranceOptions(CLI::App& sub, ToleranceArgs& t);

// The analysis asked for, checked before the design runs. Throws UsageError.
ToleranceSettings ToleranceSettingsOf(const ToleranceArgs& t);

Json ToleranceJson(const ToleranceSettings& settings, const ToleranceResult& result);
std::string ToleranceText(const ToleranceSettings& settings, const ToleranceResult& result);

}  // namespace lokr::cli
