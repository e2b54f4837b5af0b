#pragma once
// The modal warning box laid over the current screen (text or graphics). The caller
// saves the screen first; the box restores it when it closes.

#include "engine/design_analysis.h"  // WarningAnswer
#include "engine/warnings.h"
#include "screens/app.h"

namespace lokr {

// Shows the box of the warning and waits for Enter (result 0) or F10 (result 1 where the
// box corrects, see F10Corrects; else 0 where F10 closes the box, else F10 is ignored).
// Stores the result in app.warning_result and returns it.
int ShowWarning(App& app, Warning w, float gain_margin_lo, float phase_value);

// The box as a step of the design asks for it: laid over the saved screen, its result
// handed on as the answer, after which app.warning_result is 0 again.
WarningAnswer AnswerInBox(App& app, Warning w);

}  // namespace lokr
