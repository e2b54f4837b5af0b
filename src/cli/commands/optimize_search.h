#pragma once
// The search `lokr optimize` runs from its options, shared with `lokr plot --optimize`:
// --bw and --pm read as ranges from the design's parameters, the other parameters fixed,
// and the design options with BW and PM set to the optimum as parameter entry holds it,
// so that running them designs the best loop again.

#include <optional>
#include <string>

#include "cli/active_optimize.h"
#include "cli/design_source.h"
#include "cli/options/noise_options.h"
#include "noise/jitter_search.h"

namespace lokr::cli {

struct ActiveOptimization {
  noise::SearchRange bw, pm;
  NoiseRequest request;  // the sources and band searched with
  std::optional<double> min_pm_deg;
  noise::JitterSearch search;
  float best_bw = 0, best_pm = 0;  // as the screens' floats
  DesignOptions best_design;
};

// Throws UsageError for a range or limit it refuses and where no design searched
// completes or meets --min-pm.
ActiveOptimization SearchActiveOptimum(const DesignOptions& design, const NoiseOptions& noise,
                                       const std::string& min_pm);

}  // namespace lokr::cli
