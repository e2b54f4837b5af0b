#pragma once
// The worked example finished as the plot screen finishes it (sweep, figures, margins),
// and its view, for the picture tests.

#include "pictures/plot_picture.h"
#include "plots/bode_plot.h"
#include "plots/plot_fixtures.h"

namespace lokr::testing {

struct FinishedDesign {
  DesignState ds;
  pictures::PlotView view;
};

inline FinishedDesign FinishedWorkedExample() {
  ScriptedSession s;
  SetWorkedExample(s.app().ds);
  s.app().start_decade = StartDecadeFor(s.app().ds.BWT);
  EXPECT_EQ(DrawBodePlot(s.app()), BodeOutcome::kShown);
  const DesignState& ds = s.app().ds;
  const BodeView& v = s.app().bode_view;
  return {ds, {s.app().start_decade, v.db_span, v.top_db}};
}

}  // namespace lokr::testing
