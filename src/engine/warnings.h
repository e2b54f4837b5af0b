#pragma once
// The warnings a design meets on its way to the results, by the numbers their boxes
// show: what each means, the correction F10 applies in its box, and whether F10 closes a
// box that has no correction to apply. The warning box, the analysis loop and the
// command line read this one table.

#include <string_view>

#include "engine/design_state.h"

namespace lokr {

enum class Warning {
  kLowGainMargin = 1,        // the integrator's gain margin GML below 20 dB
  kPhaseMarginUnusable = 3,  // the phase margin asked for outside the synthesis's range
  kLowLoopGain = 4,          // FO below the loop bandwidth (BWR under 0.99)
  kHighLoopGain = 5,         // FO above it (BWR over 1.01)
  kT2AboveT1 = 6,            // T1 < T2: the design cannot go on without new values
  kBandwidthDiffers = 7,     // 2*WN^2 > K^2*T2/T1: the loop's bandwidth is not the design's
};

enum class Correction {
  kNone,
  kKoTimesTen,  // KO multiplied by 10
  kKaOverBwr,   // KA divided by BWR, pulling FO towards BWT; none while BWR is 0
};

struct WarningInfo {
  Warning warning;
  std::string_view meaning;  // in one line
  Correction correction;
  std::string_view correction_text;  // what the correction did, or empty
  bool f10_closes;                   // F10 without a correction closes the box as Enter does
};

// The table's row of a warning; a number that names none has the last row, which means
// "warning", corrects nothing and closes on F10.
const WarningInfo& InfoOf(Warning w);
inline int WarningNumber(Warning w) { return static_cast<int>(w); }

// Whether F10 in the box of `w` corrects the design as it stands.
bool F10Corrects(const DesignState& ds, Warning w);
// Applies the correction of `w`; call only where F10Corrects.
void ApplyCorrection(DesignState& ds, Warning w);

}  // namespace lokr
