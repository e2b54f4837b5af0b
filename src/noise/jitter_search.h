#pragma once
// The loop bandwidth (and, over a range, the phase margin) of least integrated jitter: a
// scan of log-spaced bandwidths (and evenly spaced margins), then golden-section searches
// about the best feasible point, one coordinate at a time, to a relative step of 1e-4. Any
// loop family gives its jitter as a function; a point it cannot build or that breaks a
// constraint is infeasible. Double precision.

#include <functional>
#include <optional>
#include <vector>

namespace lokr::noise {

struct SearchRange {
  double from, to;  // from == to: fixed
};

struct JitterSample {
  double bandwidth_hz, pm_deg;
  std::optional<double> jitter_s;  // none where infeasible
};

struct JitterSearch {
  JitterSample best;               // its jitter none where no point is feasible
  std::vector<JitterSample> scan;  // the scan, margins inner, bandwidths outer
};

// The jitter (s rms) of the loop of a bandwidth and margin, or none where infeasible.
using JitterOf = std::function<std::optional<double>(double bandwidth_hz, double pm_deg)>;

inline constexpr int kScanPointsPerDecade = 20;
inline constexpr int kScanMargins = 9;

// Needs 0 < bandwidth.from <= bandwidth.to and pm.from <= pm.to; throws NoiseInputError
// otherwise.
JitterSearch MinimiseJitter(const JitterOf& jitter_of, SearchRange bandwidth, SearchRange pm);

}  // namespace lokr::noise
