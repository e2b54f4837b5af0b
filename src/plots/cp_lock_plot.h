#pragma once
// The charge-pump loop's lock run on the 640x350 page in the plot pages' look: the
// output's frequency error against time with the lock band and the lock time marked, the
// detector's phase error under it on the same time axis, and the lock time, cycle slips,
// phase offset and overshoot under the plot in `lokr cp lock`'s texts. The screen with its
// keys is RunChargePumpLockPlot (screens/screens.h).

#include <string>

#include "lock/pump_lock.h"
#include "pictures/lock_picture.h"
#include "screens/app.h"

namespace lokr {

inline constexpr int kCpLockFrequencyColour = 14;
inline constexpr int kCpLockPhaseColour = 11;
inline constexpr int kCpLockBandColour = 9;
inline constexpr int kCpLockTimeColour = 10;

// The texts of the run's figures: "2.2563 us" or "not locked by the end", "0", "1.2 ps
// (0.43 deg)", "1.2 MHz".
struct CpLockTexts {
  std::string lock_time, cycle_slips, phase_offset, overshoot;
};
CpLockTexts CpLockTextsOf(const lock::PumpLockInputs& in, const lock::LockResult& r);

void DrawCpLockPlot(App& app, const lock::PumpLockInputs& in, const lock::LockResult& r);

// The run as a picture's chart, its figures in the caption.
pictures::LockChart CpLockChart(const lock::PumpLockInputs& in, const lock::LockResult& r);

}  // namespace lokr
