#pragma once
// The graphics title screen that carries the main menu.

#include "app/app.h"

namespace lokr {

void DrawTitleScreen(App& app);

}  // namespace lokr
