#pragma once
// The integrated jitter of an active-loop design made from parameter entry's values at a
// loop bandwidth BW and phase margin PM, as `lokr optimize` searches it: the figure `lokr
// noise` reports for that design and band, or none where the design flow stops at a
// warning or fails, or the margin is below the least allowed.

#include <optional>

#include "cli/design_run.h"
#include "noise/jitter_search.h"
#include "noise/phase_noise.h"

namespace lokr::cli {

struct ActiveJitterLoop {
  NewDesignInputs design;  // BW (field 2) and PM (field 1) are searched
  RunOptions options;
  noise::NoiseSources sources;
  std::optional<noise::OffsetRange> band;  // default the noise table's: 10 Hz to FR/2
  std::optional<double> min_pm_deg;
};

noise::JitterOf ActiveJitterOf(const ActiveJitterLoop& loop);

}  // namespace lokr::cli
