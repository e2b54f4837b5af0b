#pragma once
// The Bode plot and the step-response page of the plot screen. The screen itself
// (RunBodePlot, with its key loop) is declared in screens/screens.h.

#include <vector>

#include "engine/bode_sweep.h"  // StartDecadeFor
#include "engine/design_state.h"
#include "engine/step_response.h"  // StepResponseAt
#include "pages/bode_page.h"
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

// What the plot's last analysis left, so that another view of its page is drawn without
// analysing again. The analysis run again on the design it left, at the same decade and
// closed-loop setting, asks no warning and leaves every bit of the design and of its
// sweep as they were (tests/engine/analysis_rerun_test.cpp): the page drawn from the
// record is the one the analysis would draw.
struct BodeAnalysisRecord {
  bool held = false;  // the last analysis completed and is recorded
  DesignState ds;     // the design as it left it
  float start_decade = 0;
  int closed_loop_times_n = 0;
  std::vector<BodeTracePoint> sweep;  // the points of its last pass, traced
  int analyses = 0;                   // analyses run with this record
};

// DrawBodePlot, recording what it left in `record`.
BodeOutcome DrawBodePlot(App& app, BodeAnalysisRecord& record);

// The Bode plot in the current view: drawn from the record while the design is bit for bit
// the one the recorded analysis left and the start decade and closed-loop setting are
// those it ran with; by DrawBodePlot(app, record) otherwise.
BodeOutcome RedrawBodePlot(App& app, BodeAnalysisRecord& record);

// Draws the step-response page from a clear graphics screen and sets app.plot_showing.
void DrawStepResponse(App& app);

// Saves the page shown, in its current view, as NAME-bode.svg and NAME-bode.png (or
// -step; NAME the design's file name, LOKR when it has none) in the current folder, a
// number added where a name is taken; a message line on the plot says what was written
// or which error stopped it, then the plot is restored.
void SavePlotPicture(App& app);

}  // namespace lokr
