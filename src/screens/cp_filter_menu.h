#pragma once
// The pop-up list of the charge-pump loop filters, drawn as the detector list is.

#include "chargepump/filter.h"
#include "screens/app.h"

namespace lokr {

// Saves the screen, shows the list, waits for "1".."5", or Enter or F1 (the test filter,
// passive order 3); H shows its help. Restores the screen and returns the filter chosen.
chargepump::FilterKind ChooseFilterKind(App& app);

// "Passive, Order 3"
const char* FilterMenuText(chargepump::FilterKind kind);

}  // namespace lokr
