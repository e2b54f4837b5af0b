#pragma once
// Help pages: one per entry field, and the two-page design summary of the option menu.

#include "screens/app.h"

namespace lokr {

// Saves the screen, draws the page of `field` (none for an unknown index), waits for
// Enter through ReadLine, restores the screen and leaves colour (15, 3) set.
void HelpDispatcher(App& app, int field);
// The " 3RD ORDER PLL " summary; returns after Enter with colour (1, 1) set. The caller
// saves and restores the screen around it.
void SummaryHelpPage(App& app);
// The two pages on the noise sources, their units, the .LKN file and the model's limits,
// over the noise entry (PgDn, PgUp; Enter closes). Saves and restores the screen.
void NoiseHelpPage(App& app);

}  // namespace lokr
