#pragma once
// The step-response page of a design on the graphics screen; it knows no screen.

#include "engine/design_state.h"
#include "pages/plot_colours.h"
#include "platform/graphics_screen.h"

namespace lokr {

// On a clear page: the frame and grid, the legends, both curves from DF and WN, the
// damping and lock-in time, and the key legends; the last key legend's box stays the
// clip rectangle.
void DrawStepPage(GraphicsScreen& g, const DesignState& ds, const PlotColours& colours);

}  // namespace lokr
