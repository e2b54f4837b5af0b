#include "screens/warning_box.h"

#include "platform/key_code.h"
#include "screens/screen_kit.h"
#include "text/number_format.h"

namespace lokr {

namespace {

// The texts of each code, below the title; all in (14, 0) except the green hints.
void WriteCodeLines(Console& con, int code, float gain_margin_lo, float phase_value) {
  switch (code) {
    case 1:
      WriteItems(con, {{10, 27, 14, 0, UsingFormat("Gain Margin LO = ####.##dB", gain_margin_lo)},
                       {11, 33, 14, 0, "> 20dB desired"},
                       {14, 32, 14, 0, "F10 to Adjust KO"}});
      break;
    case 3:
      WriteItems(con, {{10, 26, 14, 0, UsingFormat("Phase Margin of ####.### Deg", phase_value)},
                       {12, 24, 14, 0, "is outside of the useable range."},
                       {14, 26, 14, 0, "Limited to .03 - 89.97 Degrees."}});
      break;
    case 4:
      WriteItems(con, {{10, 27, 14, 0, "Insufficient Loop Gain for"},
                       {11, 32, 14, 0, "desired Loop BW."},
                       {14, 32, 10, 0, "F10 to Adjust KA"}});
      break;
    case 5:
      WriteItems(con, {{10, 28, 14, 0, "Excessive Loop Gain for"},
                       {11, 32, 14, 0, "desired Loop BW."},
                       {13, 32, 14, 0, "F10 to Adjust KA"}});
      break;
    case 6:
      WriteItems(con, {{10, 36, 14, 0, "T2 > T1"},
                       {11, 30, 14, 0, "Improper Loop BW for"},
                       {12, 31, 14, 0, "Parameters Chosen."},
                       {14, 32, 10, 0, "Check N, KA, FR, BV"}});
      break;
    case 7:
      WriteItems(con, {{10, 29, 14, 0, "Calculated Loop BW <>"},
                       {11, 31, 14, 0, "to design Loop BW."},
                       {14, 32, 10, 0, "F10 to Adjust KA"}});
      break;
    default:
      break;
  }
}

// What F10 does in the box of `code`: close it with a correction (1), close it as
// Enter does (0), or nothing (-1).
int F10Result(int code, float bwr) {
  switch (code) {
    case 1:
      return 1;
    case 4:
    case 5:
    case 7:
      // KA cannot be corrected by a ratio of zero.
      return bwr == 0 ? 0 : 1;
    case 6:
      return -1;
    default:
      // A box that offers no correction closes without one.
      return 0;
  }
}

}  // namespace

int ShowWarning(App& app, int code, float gain_margin_lo, float phase_value) {
  Console& con = app.con;
  app.ds.WarningCode = code;
  DrawBox(con, 12, 40, 6, 32, 0, 15, 0);
  WriteItems(con, {{8, 29, 12, 0, " ***** Warning ***** "}, {16, 31, 11, 0, " <CR> to Continue "}});
  WriteCodeLines(con, code, gain_margin_lo, phase_value);
  int result = -1;
  while (result < 0) {
    const int k = KeyCode(con.PollKey());
    if (k == key::kEnter) result = 0;
    if (k == key::kF10) result = F10Result(code, app.ds.BWR);
  }
  app.ds.WarningResult = result;
  con.RestoreScreen();
  return result;
}

}  // namespace lokr
