#pragma once
// The integrated jitter of a charge-pump loop synthesised at a crossover and phase margin,
// as `lokr cp optimize` searches it: the same figure `lokr cp noise` reports for that loop
// and band, or none where the synthesis finds no positive components, the margin is below
// the least allowed or a reference spur above the most allowed.

#include <optional>

#include "chargepump/filter.h"
#include "chargepump/loop_parts.h"
#include "chargepump/synthesis.h"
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

}  // namespace lokr::cli
