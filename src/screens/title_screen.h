#pragma once
// The graphics title screen that carries the main menu.

#include "screens/app.h"

namespace lokr {

void DrawTitleScreen(App& app);

}  // namespace lokr
