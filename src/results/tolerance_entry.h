#pragma once
// The entry screen of a tolerance run: part tolerances in percent, trials, seed and spread,
// typed through the line editor (F1 gives the test values, H the help page, Esc the
// results page).

#include "screens/app.h"
#include "tolerance/tolerance_analysis.h"

namespace lokr {

// Draws the screen, reads every field and returns the run they describe. The screen stays
// up, so a message below the fields can say the run is under way.
ToleranceSettings ToleranceEntry(App& app);

// The row below the fields where the screen says what it is doing.
inline constexpr int kToleranceMessageRow = 16;

}  // namespace lokr
