#pragma once
// The modal warning box laid over the current screen (text or graphics). The caller
// saves the screen first; the box restores it when it closes.

#include "engine/warnings.h"
#include "screens/app.h"

namespace lokr {

// Shows the box of the warning and waits for Enter (result 0) or F10 (result 1 where the
// box corrects, see F10Corrects; else 0 where F10 closes the box, else F10 is ignored).
// Stores the result in ds.WarningResult and returns it.
int ShowWarning(App& app, Warning w, float gain_margin_lo, float phase_value);

}  // namespace lokr
