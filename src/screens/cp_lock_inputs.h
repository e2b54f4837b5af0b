#pragma once
// The lock simulation of a charge-pump loop with the run typed at F8, made as `lokr cp
// lock` makes it from the same jump, band and duration: from N fpfd, the pump's currents
// Icp both ways, the design's leakage, no reset delay, rails or MASH.

#include "lock/pump_lock.h"
#include "screens/cp_analysis_settings.h"
#include "screens/cp_loop.h"

namespace lokr {

// The command line's default duration of the loop's run: 40/fc.
double CpDefaultLockDuration(const CpLoopResult& loop);

// Unchecked; lock::CheckPumpLockInputs names a value it refuses.
lock::PumpLockInputs CpLockInputsOf(const CpLoopResult& loop, const CpLockSettings& s);

}  // namespace lokr
