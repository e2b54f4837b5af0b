#pragma once
// The Bode plot and the step-response page of the plot screen. The screen itself
// (RunBodePlot, with its key loop) is declared in screens/screens.h.

#include "engine/bode_sweep.h"     // StartDecadeFor
#include "engine/step_response.h"  // StepResponseAt
#include "screens/app.h"

namespace lokr {

enum class BodeOutcome {
  kShown,         // the plot is on the screen and its checks are done
  kChangeValues,  // warning 6 was shown: the display is in text mode, change values follows
};

// Draws the whole Bode plot of the current view from a clear graphics screen, sweeps the
// loop model, completes the performance figures and runs the loop-gain checks, starting
// over after every correction accepted in a warning box.
BodeOutcome DrawBodePlot(App& app);

// Draws the step-response page from a clear graphics screen and sets app.plot_showing.
void DrawStepResponse(App& app);

// Saves the page shown, in its current view, as NAME-bode.svg and NAME-bode.png (or
// -step; NAME the design's file name, LOKR when it has none) in the current folder, a
// number added where a name is taken; a message line on the plot says what was written
// or which error stopped it, then the plot is restored.
void SavePlotPicture(App& app);

}  // namespace lokr
