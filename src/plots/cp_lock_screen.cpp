// The charge-pump loop's lock picture screen: the run simulated once as the screen opens,
// Shift-F1 dumps the page, P saves its picture as NAME-lock.svg and .png, Enter goes back
// to the results page; opened by Tab on the Bode plot, Tab goes back there.

#include "chargepump/input_error.h"
#include "dump/screen_dump.h"
#include "platform/key_code.h"
#include "plots/cp_lock_plot.h"
#include "plots/picture_key.h"
#include "screens/cp_lock_inputs.h"
#include "screens/cp_refusal.h"
#include "screens/screens.h"

namespace lokr {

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
    result = lock::SimulatePumpLock(in);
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
