#pragma once
// The plot screen's graphics page drawn for a finished design without a display, for
// `lokr plot --screen`: the same drawing the screen makes, as PNG in the EGA palette.

#include <string>

#include "engine/design_state.h"

namespace lokr {

// The Bode plot of the start decade (then the step response when asked) on a page of its
// own, with LOKR.CFG's plot colours from the current folder when it is there. Numbered
// failures are raised.
std::string ScreenPagePng(const DesignState& ds, float start_decade, bool step_response);

}  // namespace lokr
