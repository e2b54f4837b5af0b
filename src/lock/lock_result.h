#pragma once
// What a lock simulation reports, for either loop family. Double precision.
//
// Lock time: from the jump at t = 0 until the output's mean frequency over each comparison
// period stays within the tolerance of its target to the end of the run (and, if asked,
// the detector's phase error within its angle): the end of the last period outside, to
// the resolution of one period. None where the last period is still outside. Cycle slips:
// the edges the detector loses because the other input has not come in between, each a
// whole turn of its phase difference passed.

#include <cstdint>
#include <optional>
#include <vector>

namespace lokr::lock {

struct LockSample {
  double t_s;
  double frequency_error_hz;  // the output's mean over the period ending at t, less the target
  double phase_error_deg;     // the detector's last edge pair: reference lead in degrees
  double tuning_v;            // at t
};

enum class RunEnd {
  kDuration,  // the whole duration simulated
  kStopped,   // a stop request ended it early
  kDiverged,  // the loop ran away (the VCO beyond ten times the frequencies of the run)
};

struct LockResult {
  std::optional<double> lock_time_s;
  std::int64_t cycle_slips = 0;
  // The reference's mean lead over the divider's edge in the run's last tenth, s.
  double phase_offset_s = 0;
  // The largest mean frequency past the target in the jump's direction, Hz (0 if none).
  double overshoot_hz = 0;
  double final_frequency_error_hz = 0;
  double target_hz = 0;  // the output's target
  double t_end_s = 0;    // where the run ended
  std::int64_t detector_cycles = 0;
  std::int64_t events = 0;
  RunEnd end = RunEnd::kDuration;
  // Decimated to at most the samples asked for, the first at t = 0.
  std::vector<LockSample> samples;
};

}  // namespace lokr::lock
