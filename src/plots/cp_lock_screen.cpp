// The charge-pump loop's lock picture screen: the run simulated once as the screen opens,
// on another thread while the front-end stays responsive, then Shift-F1 dumps the page, P saves its
// picture as NAME-lock.svg and .png, Enter goes back to the results page; opened by Tab on the Bode
// plot, Tab goes back there.

#include <chrono>
#include <future>
#include <stop_token>

#include "chargepump/input_error.h"
#include "dump/screen_dump.h"
#include "platform/key_code.h"
#include "platform/stop_request.h"
#include "plots/cp_lock_plot.h"
#include "plots/picture_key.h"
#include "screens/cp_lock_inputs.h"
#include "screens/cp_refusal.h"
#include "screens/screens.h"

namespace lokr {

namespace {

// How often the input is read while the run is simulated: a stop is seen within this time.
constexpr std::chrono::milliseconds kRunPoll{5};

// Simulates the run on another thread and keeps the display shown and the input read
// meanwhile (a long run takes seconds); keys typed now wait in the buffer. Asked from
// outside to end, or with the input gone and no key left to read, the program ends now, as
// it would at the next key.
lock::LockResult SimulateResponsively(App& app, const lock::PumpLockInputs& in) {
  Platform& p = app.con.platform();
  std::stop_source stop;
  auto run = std::async(std::launch::async, [&in, token = stop.get_token()] {
    return lock::SimulatePumpLock(in, token);
  });
  p.front_end->Present(p.display);
  while (run.wait_for(kRunPoll) != std::future_status::ready) {
    const InputStatus status = p.front_end->Pump(p.keys, std::chrono::milliseconds{0});
    if (StopRequested() || (status == InputStatus::kEnded && p.keys.Empty())) stop.request_stop();
  }
  lock::LockResult result = run.get();
  if (stop.stop_requested()) {
    if (!StopRequested()) app.con.PollKey();  // the input's end, as a key read meets it
    throw InputEnded{};
  }
  return result;
}

}  // namespace

ScreenId RunChargePumpLockPlot(App& app) {
  const std::optional<CpLoopResult> made = CpLoopOfApp(app);
  if (!made) return ScreenId::kMainMenu;
  Console& con = app.con;
  const bool from_bode = app.cp_lock_from_bode;
  app.cp_lock_from_bode = false;
  // From the Bode plot before F8 was asked: the run of F8's test values.
  CpLockSettings settings = app.cp_lock;
  if (from_bode && !settings.jump_hz) settings.jump_hz = kCpLockTestJumpHz;
  const ScreenId back = from_bode ? ScreenId::kChargePumpBode : ScreenId::kChargePumpResults;
  const lock::PumpLockInputs in = CpLockInputsOf(*made, settings);
  lock::LockResult result;
  try {
    result = SimulateResponsively(app, in);
    DrawCpLockPlot(app, in, result);
  } catch (const chargepump::InputError& e) {
    ShowCpRefusal(app, e.value_name(), e.reason());
    return back;
  } catch (const Failure& f) {
    ShowErrorAndWaitForEnter(app, f.number());
    return back;
  }
  for (;;) {
    const int k = KeyCode(con.PollKey());
    if (k == key::kEnter) return ScreenId::kChargePumpResults;
    if (k == key::kTab && from_bode) return ScreenId::kChargePumpBode;
    if (k == key::kShiftF1) {
      DumpScreen(app);
      con.Beep();
    }
    if (k == 'P' || k == 'p') {
      const std::string saved_name = app.design_name;
      app.design_name = app.charge_pump_name;  // the pictures are named after the .LKP file
      SavePagePicture(app, "lock", [&](const pictures::PictureOptions& options) {
        return BothFormats(pictures::LockPicture(CpLockChart(in, result), options));
      });
      app.design_name = saved_name;
    }
  }
}

}  // namespace lokr
