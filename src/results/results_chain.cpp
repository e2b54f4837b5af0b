// Placeholders until the results page, option menu and change-values screen land.
#include "app/screens.h"

namespace lokr {

ScreenId RunResults(App& app) { return NotAvailableYet(app, "The results page"); }
ScreenId RunOptionMenu(App& app) { return NotAvailableYet(app, "The option menu"); }
ScreenId RunOptionMenuKeys(App& app) { return NotAvailableYet(app, "The option menu"); }
ScreenId RunChangeValues(App& app) { return NotAvailableYet(app, "Change values"); }
ScreenId RunChangeValuesPrevious(App& app) { return NotAvailableYet(app, "Change values"); }

}  // namespace lokr
