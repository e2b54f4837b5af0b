// The plot screen: the Bode plot with its view keys, the step-response page on Tab, the
// screen dump on Shift-F1, the picture files on P and the way on to the results page.

#include "core/checked_math.h"
#include "dump/screen_dump.h"
#include "platform/key_code.h"
#include "plots/bode_plot.h"
#include "screens/screens.h"

namespace lokr {

namespace {

// A new span; the 0 dB line stays on its grid line (the top at the same share of it).
void SetSpan(BodeView& view, float db_span) {
  view.top_db = Store(Div(view.top_db, view.db_span) * db_span);
  view.db_span = db_span;
}

}  // namespace

ScreenId RunBodePlot(App& app) {
  Console& con = app.con;
  BodeView& view = app.bode_view;
  con.SetColour(0, 0);
  con.Clear();
  app.start_decade = StartDecadeFor(app.ds.BWT);
  BodeAnalysisRecord last;
  if (DrawBodePlot(app, last) == BodeOutcome::kChangeValues) return ScreenId::kChangeValues;

  // Every rule is tested in turn against the same key value; a drawing that ends in
  // warning 6 leaves for the change-values screen. A new decade analyses the design
  // again; a new view of the same analysis is drawn from what it left.
  const auto analyse = [&app, &last] {
    return DrawBodePlot(app, last) == BodeOutcome::kChangeValues;
  };
  const auto redraw = [&app, &last] {
    return RedrawBodePlot(app, last) == BodeOutcome::kChangeValues;
  };
  for (;;) {
    int k = KeyCode(con.PollKey());
    if (k == 0) continue;
    // Spans of 30 to 300 dB; the 0 dB line on the middle line or an edge.
    if (k == key::kUp && view.db_span >= 60) {
      SetSpan(view, Store(Real{view.db_span} - 30));
      if (redraw()) return ScreenId::kChangeValues;
    }
    if (k == key::kDown && view.db_span <= 270) {
      SetSpan(view, Store(Real{view.db_span} + 30));
      if (redraw()) return ScreenId::kChangeValues;
    }
    if (k == key::kPgDn && view.top_db > 0) {
      view.top_db = Store(Real{view.top_db} - Real{view.db_span} / 2);
      if (redraw()) return ScreenId::kChangeValues;
    }
    if (k == key::kPgUp && view.top_db < view.db_span) {
      view.top_db = Store(Real{view.top_db} + Real{view.db_span} / 2);
      if (redraw()) return ScreenId::kChangeValues;
    }
    if (k == key::kTab && app.plot_showing == 0) {
      con.graphics().Clear(0);
      DrawStepResponse(app);
      k = 0;
    }
    if (k == key::kTab && app.plot_showing == 1) {
      con.graphics().Clear(0);
      if (redraw()) return ScreenId::kChangeValues;
      k = 0;
      app.plot_showing = 0;
    }
    if (k == key::kLeft && app.start_decade > -1) {
      app.start_decade = Store(Real{app.start_decade} - 1);
      if (analyse()) return ScreenId::kChangeValues;
    }
    if (k == key::kRight && app.start_decade < 9) {
      app.start_decade = Store(Real{app.start_decade} + 1);
      if (analyse()) return ScreenId::kChangeValues;
    }
    if (k == 'P' || k == 'p') SavePlotPicture(app);
    if (k == key::kShiftF1) {
      DumpScreen(app);  // whatever page is showing
      con.Beep();
    }
    if (k == key::kEnter) return ScreenId::kResults;
  }
}

}  // namespace lokr
