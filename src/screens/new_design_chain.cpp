// Placeholder chains until the entry screens land.
#include "app/screens.h"

namespace lokr {

ScreenId RunNewDesign(App& app) { return NotAvailableYet(app, "New design entry"); }
ScreenId RunOldDesign(App& app) { return NotAvailableYet(app, "Old design entry"); }

}  // namespace lokr
