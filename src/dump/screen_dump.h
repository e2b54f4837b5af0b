#pragma once
// Copies the graphics screen to a printer as a bit image in one of six printer protocols.

#include "app/app.h"

namespace lokr {

// Dumps what is on the display by app.display_config; does nothing in a text mode.
// Printer faults are thrown as numbered failures.
void DumpScreen(App& app);

}  // namespace lokr
