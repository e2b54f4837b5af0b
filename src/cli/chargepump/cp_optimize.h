#pragma once
// The integrated jitter of a charge-pump loop synthesised at a crossover and phase margin,
// as `lokr cp optimize` searches it: the same figure `lokr cp noise` reports for that loop
// and band, or none where the synthesis finds no positive components, the margin is below
// the least allowed or a reference spur above the most allowed.

#include <optional>
#include <string>

#include "chargepump/filter.h"
#include "chargepump/loop_parts.h"
#include "chargepump/synthesis.h"
#include "cli/chargepump/cp_loop.h"
#include "cli/chargepump/cp_noise_options.h"
#include "cli/chargepump/cp_options.h"
#include "cli/chargepump/cp_source.h"
#include "noise/jitter_search.h"
#include "noise/phase_noise.h"

namespace lokr::cli {

struct CpJitterLoop {
  chargepump::LoopParts parts;
  chargepump::FilterKind kind;
  chargepump::SynthesisTargets targets;  // gamma, T31, T43; fc and PM are searched
  double reference_hz = 0;               // where the reference's level is given
  noise::NoiseSources sources;
  noise::OffsetRange band{};
  std::optional<double> min_pm_deg;
  std::optional<double> leakage_a, max_spur_dbc;  // the spurs' limit needs a leakage
};

noise::JitterOf CpJitterOf(const CpJitterLoop& loop);

// The search `lokr cp optimize` runs from its options (--fc and --pm as ranges among the
// loop's values, --min-pm and --max-spur as typed) and the best loop it finds, synthesised
// again at the optimum, with its jitter as `cp noise` integrates it. Throws UsageError for
// options it refuses and where no loop searched is feasible.
struct CpOptimizeLimits {
  std::string min_pm, max_spur;
};

struct CpOptimization {
  noise::SearchRange fc, pm;
  CpJitterLoop loop;  // the sources, band and limits searched with
  noise::JitterSearch search;
  CpSource best_source;
  CpLoop best;
  noise::IntegratedNoise at_best;
};

CpOptimization SearchCpOptimum(const CpLoopOptions& options, const CpNoiseOptions& noise,
                               const CpOptimizeLimits& limits);

}  // namespace lokr::cli
