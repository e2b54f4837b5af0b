// The charge-pump results page's F8: the lock run's jump, lock band and duration typed in
// the line editor, the command line's defaults as test values (a 10 MHz jump, as the
// tests take it). A value the simulation refuses is named and typed again; the lock
// picture follows.

#include <iterator>
#include <limits>

#include "chargepump/input_error.h"
#include "lock/lock_defaults.h"
#include "lock/lock_limits.h"
#include "screens/cp_lock_inputs.h"
#include "screens/cp_refusal.h"
#include "screens/cp_setting_entry.h"
#include "screens/screens.h"

namespace lokr {

namespace {

constexpr double kTestJumpHz = kCpLockTestJumpHz;
constexpr double kHuge = std::numeric_limits<double>::max();

struct CpLockField {
  CpSettingField field;
  std::optional<double> CpLockSettings::*value;
  std::string_view library_name;  // as the simulation names it in a refusal
};

CpLockField FieldOf(int index, const CpLoopResult& loop) {
  switch (index) {
    case 0:
      return {{9, "Jump", "Enter Frequency Jump at the Output in HZ", "jump", kTestJumpHz, true,
               true, false, -kHuge, kHuge, false, ""},
              &CpLockSettings::jump_hz,
              "to_hz"};
    case 1:
      return {{11, "Lock band", "Enter Lock Band around the Target in HZ", "lock_band",
               lock::kDefaultLockTolHz, false, false, false, 0, kHuge, false, ""},
              &CpLockSettings::tol_hz,
              "tol_hz"};
    default:
      return {{13, "Duration", "Enter Duration of the Run in Seconds", "duration",
               CpDefaultLockDuration(loop), false, false, false, 0, lock::kMaxDurationS, false,
               "must not exceed 10 s"},
              &CpLockSettings::duration_s,
              "duration"};
  }
}
constexpr int kFields = 3;

}  // namespace

ScreenId RunChargePumpLock(App& app) {
  const std::optional<CpLoopResult> loop = CpLoopOfApp(app);
  if (!loop) return ScreenId::kMainMenu;
  DrawCpSettingScreen(app.con, " CHARGE-PUMP LOCK TIME ",
                      "A jump below 0 steps down.  Esc: the results page.");
  const CpEntryPlace place{ScreenId::kChargePumpLock, ScreenId::kChargePumpResults, 3};
  CpLockSettings edited = app.cp_lock;
  for (int i = 0; i < kFields; ++i)
    AskCpSetting(app, FieldOf(i, *loop).field, place, edited.entered,
                 edited.*FieldOf(i, *loop).value);
  // The run as a whole: a refused value is named and typed again.
  for (;;) {
    try {
      lock::CheckPumpLockInputs(CpLockInputsOf(*loop, edited));
      break;
    } catch (const chargepump::InputError& e) {
      int refused = 0;
      for (int i = 0; i < kFields; ++i)
        if (FieldOf(i, *loop).library_name == e.value_name()) refused = i;
      const CpLockField f = FieldOf(refused, *loop);
      ShowCpRefusal(app, f.field.label, e.reason());
      AskCpSetting(app, f.field, place, false, edited.*f.value);
    }
  }
  edited.entered = true;
  app.cp_lock = edited;
  return ScreenId::kChargePumpLockPlot;
}

}  // namespace lokr
