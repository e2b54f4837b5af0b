#pragma once
// The line editor of the charge-pump screens. It takes the keys of the active loop's
// editor (digits, '-', '.', 'E', Backspace, Enter, F1, H, R, Esc) but keeps the typed
// value in double precision, as the charge-pump library takes it: a test value typed with
// F1 is the command line's default to the last bit.

#include <optional>
#include <string>
#include <string_view>

#include "screens/app.h"
#include "screens/screen_id.h"

namespace lokr {

struct CpEntryRequest {
  int row = 0, column = 0;        // where the typed text starts
  int background = 3;             // behind the typing
  double value = 0;               // what Enter takes before anything is typed; 0 for nothing
  double test_value = 0;          // what F1 fills in
  bool zero_allowed = false;      // 0 is a value (no leakage), also Enter alone
  bool negative_allowed = false;  // levels in dBc/Hz
  bool none_allowed = false;      // NONE turns the value off (CpOptionalEntry)
  bool none = false;              // Enter alone takes none
  std::string_view help;          // the help page H opens (cp_help_pages.h)
  ScreenId restart = ScreenId::kChargePumpDesign;  // R
  ScreenId esc = ScreenId::kMainMenu;              // Esc
};

// Reads keys until Enter with a finite value that is not negative (and not 0 unless the
// request allows it) and returns it. R and Esc leave through a Transfer.
double CpNumberEntry(App& app, const CpEntryRequest& request);
// The same, where NONE typed (shown as "none") gives no value.
std::optional<double> CpOptionalEntry(App& app, const CpEntryRequest& request);

// The shortest text that reads back to the same double, as shown: "0.005", "105000000",
// "1.0261e-10".
std::string ShortestText(double value);

}  // namespace lokr
