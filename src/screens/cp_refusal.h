#pragma once
// A value the charge-pump library refuses, shown as the error screen shows a failure
// (its heading in yellow, the reason in red, the way on in green) in a box over the
// screen, so that the entry goes on where it was.

#include <string_view>

#include "screens/app.h"

namespace lokr {

// Saves the screen, shows "<label>: <reason>", waits for Enter, restores the screen.
void ShowCpRefusal(App& app, std::string_view label, std::string_view reason);

}  // namespace lokr
