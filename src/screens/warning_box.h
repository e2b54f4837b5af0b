#pragma once
// The modal warning box laid over the current screen (text or graphics). The caller
// saves the screen first; the box restores it when it closes.

#include "screens/app.h"

namespace lokr {

// Shows the box for `code` (1, 3, 4, 5, 6 or 7) and waits for Enter (result 0) or F10
// (result 1; ignored for code 6, and acting as Enter for codes 4, 5 and 7 while BWR is 0).
// Stores the result in ds.WarningResult and returns it.
int ShowWarning(App& app, int code, float gain_margin_lo, float phase_value);

}  // namespace lokr
