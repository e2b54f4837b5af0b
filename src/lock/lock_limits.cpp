#include "lock/lock_limits.h"

#include <cmath>
#include <string>

#include "chargepump/input_checks.h"
#include "chargepump/input_error.h"

namespace lokr::lock {

void CheckRunSize(double duration_s, double fpfd_hz) {
  chargepump::RequirePositive("duration", duration_s);
  if (duration_s > kMaxDurationS) throw chargepump::InputError("duration", "must be at most 10 s");
  if (!(duration_s * fpfd_hz <= kMaxDetectorCycles))
    throw chargepump::InputError(
        "duration", "makes " + std::to_string(std::llround(std::fmin(duration_s * fpfd_hz, 1e18))) +
                        " detector cycles, more than the limit of 200000000");
}

}  // namespace lokr::lock
