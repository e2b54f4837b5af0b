// The plot screen's Bode plot: the design's analysis, with its page drawn in the
// analysis's hooks (whose loop-gain checks may correct KO or KA and sweep again) and the
// warning boxes shown over the page as far as it is drawn; or, for a new view of the same
// analysis, the page drawn from what the analysis left.

#include "plots/bode_plot.h"

#include <cstddef>
#include <cstring>

#include "engine/design_analysis.h"
#include "files/config_files.h"
#include "pages/bode_page.h"
#include "plots/plot_kit.h"
#include "screens/warning_box.h"

namespace lokr {

namespace {

// The design's numbers (PI and the floats up to KL, packed) bit for bit, then its flags.
// Its floats hold numbers only, so equal bits are equal values and the other way round
// but for the sign of a zero, which only costs an analysis.
static_assert(offsetof(DesignState, WarningCode) + sizeof(int) == sizeof(DesignState),
              "a field after the flags would escape the comparison");
static_assert(offsetof(DesignState, WarningCode) - offsetof(DesignState, WarningsAcknowledged) <=
                  alignof(int),
              "a field between the flags would escape the comparison");
bool SameDesign(const DesignState& a, const DesignState& b) {
  return std::memcmp(&a, &b, offsetof(DesignState, WarningsAcknowledged)) == 0 &&
         a.WarningsAcknowledged == b.WarningsAcknowledged && a.WarningCode == b.WarningCode;
}

}  // namespace

BodeOutcome DrawBodePlot(App& app) {
  BodeAnalysisRecord record;
  return DrawBodePlot(app, record);
}

BodeOutcome DrawBodePlot(App& app, BodeAnalysisRecord& record) {
  GraphicsScreen& g = app.con.graphics();
  const int closed_loop = ClosedLoopFactorSetting(app.plot_config);
  record.held = false;
  ++record.analyses;
  BodeRows rows{};
  LoopAnalysisHooks hooks;
  hooks.before_sweep = [&app, &g, &rows, &record] {
    // Every drawing starts from a clear screen, also over the step response.
    app.con.SetGraphicsMode();
    rows = DrawBodeFrame(g, app.bode_view, plot::PlotColoursOf(app));
    record.sweep.clear();
  };
  hooks.each_point = [&app, &rows, &g, &record](const BodePoint& p) {
    record.sweep.push_back(TraceOf(p));
    DrawBodePoint(g, app.ds, rows, record.sweep.back());
  };
  hooks.after_figures = [&app, &g] {
    DrawBodeLabels(g, app.start_decade);
    app.plot_showing = 0;
  };
  // The warning box over the plot; the box restores the plot when it closes.
  hooks.answer = [&app](Warning w) { return AnswerInBox(app, w); };
  app.warning_result = 0;  // no box's result is pending as the checks begin
  const LoopAnalysisOutcome outcome = AnalyzeLoop(app.ds, app.start_decade, closed_loop, hooks);
  if (outcome == LoopAnalysisOutcome::kChangeValues) {
    app.con.SetTextMode();
    return BodeOutcome::kChangeValues;
  }
  record.held = true;
  record.ds = app.ds;
  record.start_decade = app.start_decade;
  record.closed_loop_times_n = closed_loop;
  return BodeOutcome::kShown;
}

BodeOutcome RedrawBodePlot(App& app, BodeAnalysisRecord& record) {
  if (!record.held || record.start_decade != app.start_decade ||
      record.closed_loop_times_n != ClosedLoopFactorSetting(app.plot_config) ||
      !SameDesign(record.ds, app.ds))
    return DrawBodePlot(app, record);
  // What the analysis would leave besides the design, which it would leave as it is.
  app.warning_result = 0;
  app.con.SetGraphicsMode();
  DrawBodePage(app.con.graphics(), app.ds, app.bode_view, app.start_decade,
               plot::PlotColoursOf(app), record.sweep);
  app.plot_showing = 0;
  return BodeOutcome::kShown;
}

}  // namespace lokr
