#pragma once
// The Bode plot and the step-response page of the plot screen. The screen itself
// (RunBodePlot, with its key loop) is declared in screens/screens.h.

#include "engine/bode_sweep.h"  // StartDecadeFor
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

// The two phase errors of the step response at point i = 1 .. 481 (WN*t = (i-1)/48), in
// degrees: after a frequency step, per dW/WN, and after a phase step, per dTheta.
struct StepResponsePoint {
  float frequency_step, phase_step;
};
StepResponsePoint StepResponseAt(const DesignState& ds, int i);

}  // namespace lokr
