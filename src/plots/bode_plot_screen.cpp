// Placeholder until the Bode plot lands.
#include "app/screens.h"

namespace lokr {

ScreenId RunBodePlot(App& app) { return NotAvailableYet(app, "The Bode plot"); }

}  // namespace lokr
