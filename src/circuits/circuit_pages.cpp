// Placeholder until the circuit pages land.
#include "app/screens.h"

namespace lokr {

ScreenId RunCircuitPages(App& app) {
  NotAvailableYet(app, "The circuit description");
  return ScreenId::kStartUp;
}

}  // namespace lokr
