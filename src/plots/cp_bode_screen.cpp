// The charge-pump loop's Bode plot screen: the page in the view the screens keep, the
// arrows and page keys moving the view, Shift-F1 the screen dump, P the picture files,
// Tab the lock picture, Enter back to the results page.

#include "chargepump/charge_pump_response.h"
#include "dump/screen_dump.h"
#include "pages/cp_bode_page.h"
#include "pictures/plot_picture.h"
#include "pictures/response_chart.h"
#include "platform/key_code.h"
#include "plots/picture_key.h"
#include "results/cp_results_page.h"
#include "screens/cp_loop.h"
#include "screens/screens.h"

namespace lokr {

namespace {

// A new span; the 0 dB line stays on its grid line.
void SetSpan(BodeView& view, float db_span) {
  view.top_db = view.top_db / view.db_span * db_span;
  view.db_span = db_span;
}

// The page's four decades as a picture, its crossover and comparison frequency marked.
PictureBytes CpBodePicture(const App& app, const CpLoopResult& loop,
                           const pictures::PictureOptions& options) {
  const chargepump::ChargePumpResponse response(loop.parts, loop.filter);
  pictures::BodeChart chart = pictures::ResponseBodeChart(
      response, CpPlotFromHz(app.cp_start_decade), CpPlotToHz(app.cp_start_decade));
  chart.markers.push_back({"fc", loop.analysis.fc_hz, true});
  chart.markers.push_back({"fpfd", loop.parts.fpfd, false});
  // The caption: the filter and the results page's figures, in its texts.
  chart.caption.push_back({"Filter", chargepump::FilterKindName(loop.filter.kind)});
  for (const CpResultsLine& l : CpResultsLines(loop))
    if (l.label == "fc" || l.label == "PM" || l.label == "Gain Margin" || l.label == "fpfd")
      chart.caption.push_back({l.label, l.value});
  const pictures::BodePicture picture(std::move(chart),
                                      {app.cp_bode_view.top_db, app.cp_bode_view.db_span}, options);
  return BothFormats(picture);
}

}  // namespace

ScreenId RunChargePumpBode(App& app) {
  const std::optional<CpLoopResult> made = CpLoopOfApp(app);
  if (!made) return ScreenId::kMainMenu;
  const CpLoopResult& loop = *made;
  Console& con = app.con;
  BodeView& view = app.cp_bode_view;
  app.cp_start_decade = CpStartDecade(loop.analysis.fc_hz);
  const auto draw = [&] {
    con.SetGraphicsMode();
    DrawCpBodePage(con.graphics(), loop.parts, loop.filter, loop.analysis.fc_hz, view,
                   app.cp_start_decade, PlotColoursOf(app.plot_config));
  };
  try {
    draw();
    for (;;) {
      const int k = KeyCode(con.PollKey());
      if (k == 0) continue;
      // Spans of 30 to 300 dB; the 0 dB line on the middle line or an edge.
      if (k == key::kUp && view.db_span >= 60) {
        SetSpan(view, view.db_span - 30);
        draw();
      }
      if (k == key::kDown && view.db_span <= 270) {
        SetSpan(view, view.db_span + 30);
        draw();
      }
      if (k == key::kPgDn && view.top_db > 0) {
        view.top_db -= view.db_span / 2;
        draw();
      }
      if (k == key::kPgUp && view.top_db < view.db_span) {
        view.top_db += view.db_span / 2;
        draw();
      }
      if (k == key::kLeft && app.cp_start_decade > -1) {
        --app.cp_start_decade;
        draw();
      }
      if (k == key::kRight && app.cp_start_decade < 9) {
        ++app.cp_start_decade;
        draw();
      }
      if (k == 'P' || k == 'p') {
        const std::string saved_name = app.design_name;
        app.design_name = app.charge_pump_name;  // the pictures are named after the .LKP file
        SavePagePicture(app, "bode", [&](const pictures::PictureOptions& options) {
          return CpBodePicture(app, loop, options);
        });
        app.design_name = saved_name;
      }
      if (k == key::kShiftF1) {
        DumpScreen(app);
        con.Beep();
      }
      if (k == key::kEnter) return ScreenId::kChargePumpResults;
      // Tab: the lock picture, as the active loop's Tab shows its step response.
      if (k == key::kTab) {
        app.cp_lock_from_bode = true;
        return ScreenId::kChargePumpLockPlot;
      }
    }
  } catch (const Failure& f) {
    ShowErrorAndWaitForEnter(app, f.number());
    return ScreenId::kChargePumpResults;
  }
}

}  // namespace lokr
