#pragma once
// The entry screen of a charge-pump loop's tolerance run: the tolerances of its resistors,
// capacitors, Kvco and the pump's current Icp in percent, the trials, the seed and the
// spread, each in the charge-pump line editor (F1 the test value `lokr cp tolerance`
// takes by default, H its help page, R the entry afresh, Esc the results page).

#include "screens/app.h"
#include "tolerance/tolerance_analysis.h"

namespace lokr {

// Draws the screen, reads every field and returns the run they describe (the pump's
// tolerance as the detector's, kd_percent). The screen stays up, so a message below the
// fields can say the run is under way.
ToleranceSettings CpToleranceEntry(App& app);

// The row below the fields where the screen says what it is doing.
inline constexpr int kCpToleranceMessageRow = 16;

}  // namespace lokr
