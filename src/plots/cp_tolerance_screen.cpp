// The charge-pump results page's F6: the entry of a tolerance run, the trials on every
// core while the front-end stays responsive, then the tolerance page with its screen dump,
// its picture and the way back to the results page.

#include <chrono>
#include <future>
#include <optional>
#include <stop_token>
#include <string>

#include "chargepump/loop_evaluator.h"
#include "dump/screen_dump.h"
#include "pictures/chargepump_charts.h"
#include "pictures/tolerance_picture.h"
#include "platform/key_code.h"
#include "platform/stop_request.h"
#include "plots/cp_tolerance_plot.h"
#include "plots/picture_key.h"
#include "results/cp_tolerance_entry.h"
#include "screens/cp_loop.h"
#include "screens/screens.h"

namespace lokr {

namespace {

// How often the input is read while the trials run: a stop is seen within this time.
constexpr std::chrono::milliseconds kRunPoll{5};

// Runs the trials on another thread (which spreads them over every core) and keeps the
// display shown and the input read meanwhile; keys typed now wait in the buffer. Asked
// from outside to end, or with the input gone and no key left to read, the program ends
// now, as it would at the next key. A failure of the loop's own evaluation is raised.
ToleranceResult RunTrialsResponsively(App& app, const CpLoopResult& loop,
                                      const ToleranceSettings& settings) {
  Platform& p = app.con.platform();
  std::stop_source stop;
  auto run = std::async(std::launch::async, [parts = loop.parts, filter = loop.filter, settings,
                                             token = stop.get_token()] {
    const chargepump::LoopEvaluator evaluator(parts, filter);
    return RunToleranceAnalysis(evaluator.Parts(), evaluator, settings, token);
  });
  p.front_end->Present(p.display);
  while (run.wait_for(kRunPoll) != std::future_status::ready) {
    const InputStatus status = p.front_end->Pump(p.keys, std::chrono::milliseconds{0});
    if (StopRequested() || (status == InputStatus::kEnded && p.keys.Empty())) stop.request_stop();
  }
  try {
    return run.get();
  } catch (const ToleranceStopped&) {
    if (!StopRequested()) app.con.PollKey();  // the input's end, as a key read meets it
    throw InputEnded{};
  }
}

}  // namespace

ScreenId RunChargePumpTolerance(App& app) {
  const std::optional<CpLoopResult> made = CpLoopOfApp(app);
  if (!made) return ScreenId::kMainMenu;
  const CpLoopResult& loop = *made;
  Console& con = app.con;
  const ToleranceSettings settings = CpToleranceEntry(app);
  con.WriteLineAt(kCpToleranceMessageRow, 12, 0, 11,
                  "Working: " + std::to_string(settings.trials) + " trials ...");
  try {
    const ToleranceResult result = RunTrialsResponsively(app, loop, settings);
    DrawCpTolerancePage(app, loop, settings, result);
    for (;;) {
      const int k = KeyCode(con.PollKey());
      if (k == key::kShiftF1) {
        DumpScreen(app);
        con.Beep();
      }
      if (k == 'P' || k == 'p') {
        const std::string saved_name = app.design_name;
        app.design_name = app.charge_pump_name;  // the pictures are named after the .LKP file
        SavePagePicture(app, "tolerance", [&](const pictures::PictureOptions& options) {
          return BothFormats(pictures::TolerancePicture(
              pictures::ChargePumpToleranceChart(settings), settings, result, options));
        });
        app.design_name = saved_name;
      }
      if (k == key::kEnter) return ScreenId::kChargePumpResults;
    }
  } catch (const Failure& f) {
    ShowErrorAndWaitForEnter(app, f.number());
    return ScreenId::kChargePumpResults;
  }
}

}  // namespace lokr
