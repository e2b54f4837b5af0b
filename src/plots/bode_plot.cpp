// The plot screen's Bode plot: the design's analysis, with its page drawn in the
// analysis's hooks (whose loop-gain checks may correct KO or KA and sweep again) and the
// warning boxes shown over the page as far as it is drawn.

#include "plots/bode_plot.h"

#include "engine/design_analysis.h"
#include "files/config_files.h"
#include "pages/bode_page.h"
#include "plots/plot_kit.h"
#include "screens/warning_box.h"

namespace lokr {

BodeOutcome DrawBodePlot(App& app) {
  GraphicsScreen& g = app.con.graphics();
  BodeRows rows{};
  LoopAnalysisHooks hooks;
  hooks.before_sweep = [&app, &g, &rows] {
    // Every drawing starts from a clear screen, also over the step response.
    app.con.SetGraphicsMode();
    rows = DrawBodeFrame(g, app.bode_view, plot::PlotColoursOf(app));
  };
  hooks.each_point = [&app, &rows, &g](const BodePoint& p) { DrawBodePoint(g, app.ds, rows, p); };
  hooks.after_figures = [&app, &g] {
    DrawBodeLabels(g, app.start_decade);
    app.plot_showing = 0;
  };
  // The warning box over the plot; the box restores the plot when it closes.
  hooks.answer = [&app](Warning w) { return AnswerInBox(app, w); };
  app.warning_result = 0;  // no box's result is pending as the checks begin
  const LoopAnalysisOutcome outcome =
      AnalyzeLoop(app.ds, app.start_decade, ClosedLoopFactorSetting(app.plot_config), hooks);
  if (outcome == LoopAnalysisOutcome::kChangeValues) {
    app.con.SetTextMode();
    return BodeOutcome::kChangeValues;
  }
  return BodeOutcome::kShown;
}

}  // namespace lokr
