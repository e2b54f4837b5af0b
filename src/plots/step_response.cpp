// The plot screen's step-response page, drawn by the page's painter.

#include "pages/step_page.h"
#include "plots/bode_plot.h"
#include "plots/plot_kit.h"

namespace lokr {

void DrawStepResponse(App& app) {
  app.con.SetGraphicsMode();
  DrawStepPage(app.con.graphics(), app.ds, plot::PlotColoursOf(app));
  app.plot_showing = 1;
}

}  // namespace lokr
