#pragma once
// A value the charge-pump library refuses, shown as the error screen shows a failure
// (its heading in yellow, the reason in red, the way on in green) in a box over the
// screen, so that the entry goes on where it was.

#include <string_view>

#include "screens/app.h"

namespace lokr {

// Saves the screen, shows "<label>: <reason>", waits for Enter, restores the screen.
void ShowCpRefusal(App& app, std::string_view label, std::string_view reason);

// The error screen's texts of a numbered failure of a file screen, for 2 seconds: the
// screen then starts again, as the design files' save and load screens do.
void ShowFileFailure(App& app, int number);

}  // namespace lokr
