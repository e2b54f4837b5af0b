#pragma once
// The help pages of the charge-pump screens: one a prompt and one a screen, drawn over
// the lower part of the screen as the entry fields' pages are; Enter closes them.

#include <string_view>

#include "screens/app.h"

namespace lokr {

// Saves the screen, draws the page named `topic` (none for an unknown name), waits for
// Enter, restores the screen. Topics: "icp", "kvco", "n", "fref", "fpfd", "r", "filter", "fc",
// "pm", "gamma", "t31", "t43", "leakage", "c", "r_part", "source", "components",
// "candidates", "results", the tolerance entry's "tol_r", "tol_c", "tol_kvco", "tol_icp",
// "trials", "seed", "spread", the noise sources' "fom", "flicker", "ref_noise", "vco_noise",
// "vco_offset", "temperature", "en", "in", "mash" and the lock run's "jump", "lock_band",
// "duration".
void CpHelpPage(App& app, std::string_view topic);

}  // namespace lokr
