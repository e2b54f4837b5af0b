#pragma once
// What `lokr cp tolerance` prints: the statistics of every figure with the trials that gave
// it (an order-2 or unstable trial gives no gain margin), their histograms, the corners and
// the shares of weak and failed trials, as text; a row a figure as CSV; the analysis as
// JSON, as `lokr tolerance` writes it with the pump's tolerance as icp_percent.

#include <string>

#include "cli/json_writer.h"
#include "tolerance/tolerance_analysis.h"

namespace lokr::cli {

Json CpToleranceJson(const ToleranceSettings& settings, const ToleranceResult& result);
std::string CpToleranceText(const ToleranceSettings& settings, const ToleranceResult& result);
std::string CpToleranceCsv(const ToleranceResult& result);

}  // namespace lokr::cli
