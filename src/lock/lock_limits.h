#pragma once
// How large a lock simulation may be: a run is refused before it starts where its
// duration or its detector cycles (the comparison frequency times the duration) pass
// these, and a run whose events outgrow what its cycles need ends as runaway. A stop
// request is checked every kStopCheckEvents events, a few microseconds apart.

#include <cstdint>

namespace lokr::lock {

inline constexpr double kMaxDurationS = 10;
inline constexpr double kMaxDetectorCycles = 2e8;
inline constexpr int kMaxSamples = 1000000;
inline constexpr int kDefaultSamples = 2000;
inline constexpr double kDefaultEventToleranceS = 1e-15;
inline constexpr std::int64_t kStopCheckEvents = 1024;

// Throws chargepump::InputError ("duration") where the run passes a limit.
void CheckRunSize(double duration_s, double fpfd_hz);

}  // namespace lokr::lock
