// The tolerance screen: the entry of a run, the trials on every core while the front-end
// stays responsive, then the tolerance page with its screen dump, its picture and the way
// back to the results page.

#include <chrono>
#include <future>
#include <stop_token>
#include <string>

#include "dump/screen_dump.h"
#include "engine/active_loop.h"
#include "pictures/active_charts.h"
#include "platform/key_code.h"
#include "platform/stop_request.h"
#include "plots/picture_key.h"
#include "plots/tolerance_plot.h"
#include "results/tolerance_entry.h"
#include "screens/screen_failure.h"
#include "screens/screens.h"

namespace lokr {

namespace {

// How often the input is read while the trials run: a stop is seen within this time, and
// a blocking wait this long costs nothing.
constexpr std::chrono::milliseconds kRunPoll{5};

// Runs the trials on another thread (which spreads them over every core) and keeps the
// display shown and the input read meanwhile; keys typed now wait in the buffer. A
// failure of the design's own analysis shows its error, then the results page. Asked from
// outside to end, or with the input gone and no key left to read, the program ends now,
// as it would at the next key, instead of when the trials run out.
ToleranceResult RunTrialsResponsively(App& app, const ToleranceSettings& settings) {
  Platform& p = app.con.platform();
  std::stop_source stop;
  auto run = std::async(std::launch::async, [design = app.ds, settings, token = stop.get_token()] {
    const ActiveLoopFigures loop(design);
    return RunToleranceAnalysis(loop.Parts(), loop, settings, token);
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
  } catch (const Failure& f) {
    throw ScreenFailure(f.number(), ErrorResume::kResults);
  }
}

}  // namespace

ScreenId RunTolerances(App& app) {
  Console& con = app.con;
  const ToleranceSettings settings = ToleranceEntry(app);
  con.WriteLineAt(kToleranceMessageRow, 12, 0, 11,
                  "Working: " + std::to_string(settings.trials) + " trials ...");
  const ToleranceResult result = RunTrialsResponsively(app, settings);
  DrawTolerancePage(app, settings, result);
  for (;;) {
    const int k = KeyCode(con.PollKey());
    if (k == key::kShiftF1) {
      DumpScreen(app);
      con.Beep();
    }
    if (k == 'P' || k == 'p')
      SavePagePicture(app, "tolerance", [&](const pictures::PictureOptions& options) {
        return BothFormats(pictures::TolerancePicture(pictures::ActiveToleranceChart(settings),
                                                      settings, result, options));
      });
    if (k == key::kEnter) return ScreenId::kResults;
  }
}

}  // namespace lokr
