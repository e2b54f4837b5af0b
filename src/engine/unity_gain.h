#pragma once
// The loop's unity-gain point found by a root search on the frequency model, instead of
// the nearest point of the Bode sweep's grid.

#include "engine/bode_sweep.h"
#include "engine/design_state.h"

namespace lokr {

struct UnityGainPoint {
  float fo_hz;   // where the open-loop magnitude crosses 1
  float pm_deg;  // the model's phase margin there
};

// Brackets the crossing by octaves from BWT and narrows it to adjacent floats of f (so FO
// is exact to a float step), evaluating the open-loop magnitude as the sweep does (w =
// 2*PI*f stored, the divider term at f); of the two floats the one whose gain lies nearer
// 1 in ratio is FO. Needs K, T1, T2, T3 and BWT (AnalyzeDesign sets them); sets GOL and
// PHL for FO. A loop whose gain does not cross 1 within the float range raises failure 5;
// the model's own faults raise theirs. The path is that of the sweep's points: the gains
// in double where proven exact, or in long double throughout to check and measure it.
UnityGainPoint FindUnityGain(DesignState& ds, SweepPath path = SweepPath::kFast);

}  // namespace lokr
