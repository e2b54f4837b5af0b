// Placeholders until the design-file screens land.
#include "app/screens.h"

namespace lokr {

ScreenId RunLoadDesign(App& app) { return NotAvailableYet(app, "Loading a design file"); }
ScreenId RunSaveDesignAgain(App& app) { return NotAvailableYet(app, "Saving a design file"); }

}  // namespace lokr
