#include "screens/warning_box.h"

#include "platform/key_code.h"
#include "screens/screen_kit.h"
#include "text/number_format.h"

namespace lokr {

namespace {

// The texts of each warning, below the title; all in (14, 0) except the green hints.
void WriteWarningLines(Console& con, Warning w, float gain_margin_lo, float phase_value) {
  switch (w) {
    case Warning::kLowGainMargin:
      WriteItems(con, {{10, 27, 14, 0, UsingFormat("Gain Margin LO = ####.##dB", gain_margin_lo)},
                       {11, 33, 14, 0, "> 20dB desired"},
                       {14, 32, 14, 0, "F10 to Adjust KO"}});
      break;
    case Warning::kPhaseMarginUnusable:
      WriteItems(con, {{10, 26, 14, 0, UsingFormat("Phase Margin of ####.### Deg", phase_value)},
                       {12, 24, 14, 0, "is outside of the useable range."},
                       {14, 26, 14, 0, "Limited to .03 - 89.97 Degrees."}});
      break;
    case Warning::kLowLoopGain:
      WriteItems(con, {{10, 27, 14, 0, "Insufficient Loop Gain for"},
                       {11, 32, 14, 0, "desired Loop BW."},
                       {14, 32, 10, 0, "F10 to Adjust KA"}});
      break;
    case Warning::kHighLoopGain:
      WriteItems(con, {{10, 28, 14, 0, "Excessive Loop Gain for"},
                       {11, 32, 14, 0, "desired Loop BW."},
                       {13, 32, 14, 0, "F10 to Adjust KA"}});
      break;
    case Warning::kT2AboveT1:
      WriteItems(con, {{10, 36, 14, 0, "T2 > T1"},
                       {11, 30, 14, 0, "Improper Loop BW for"},
                       {12, 31, 14, 0, "Parameters Chosen."},
                       {14, 32, 10, 0, "Check N, KA, FR, BV"}});
      break;
    case Warning::kBandwidthDiffers:
      WriteItems(con, {{10, 29, 14, 0, "Calculated Loop BW <>"},
                       {11, 31, 14, 0, "to design Loop BW."},
                       {14, 32, 10, 0, "F10 to Adjust KA"}});
      break;
  }
}

// What F10 does in the box: close it with a correction (1), close it as Enter does (0),
// or nothing (-1).
int F10Result(const DesignState& ds, Warning w) {
  if (F10Corrects(ds, w)) return 1;
  return InfoOf(w).f10_closes ? 0 : -1;
}

}  // namespace

int ShowWarning(App& app, Warning w, float gain_margin_lo, float phase_value) {
  Console& con = app.con;
  app.ds.WarningCode = WarningNumber(w);
  DrawBox(con, 12, 40, 6, 32, 0, 15, 0);
  WriteItems(con, {{8, 29, 12, 0, " ***** Warning ***** "}, {16, 31, 11, 0, " <CR> to Continue "}});
  WriteWarningLines(con, w, gain_margin_lo, phase_value);
  int result = -1;
  while (result < 0) {
    const int k = KeyCode(con.PollKey());
    if (k == key::kEnter) result = 0;
    if (k == key::kF10) result = F10Result(app.ds, w);
  }
  app.warning_result = result;
  con.RestoreScreen();
  return result;
}

WarningAnswer AnswerInBox(App& app, Warning w) {
  app.con.SaveScreen();
  // Of the design's figures a box shows GML (warning 1) or the margin typed (warning 3).
  const int result = ShowWarning(app, w, app.ds.GML, app.ds.PM);
  app.warning_result = 0;
  return result == 1 ? WarningAnswer::kF10 : WarningAnswer::kEnter;
}

}  // namespace lokr
