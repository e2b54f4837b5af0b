#pragma once
// The pop-up list of the six detector types.

#include "screens/app.h"

namespace lokr {

// Saves the screen, shows the list, waits for "1".."6" or Enter (type 1), restores the
// screen and returns the type chosen.
float ChooseDetectorType(App& app);

}  // namespace lokr
