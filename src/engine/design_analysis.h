#pragma once
// The analysis a design goes through on its Bode plot: the sweep, the performance
// figures, the fixed-frequency figures and the high gain margin, with the loop-gain
// checks and the corrections they offer, repeated until no correction asks for another
// sweep. The plot draws in the hooks; the command line answers the warnings itself. Both
// run this code and see the same floats.

#include <functional>

#include "engine/bode_sweep.h"
#include "engine/design_state.h"
#include "engine/warnings.h"

namespace lokr {

// How a warning box is closed: Enter goes on, F10 asks for the box's correction.
enum class WarningAnswer { kEnter, kF10 };
// Called with the warning once ds.WarningCode holds its number; the design's figures as
// far as they are formed are in the design state.
using WarningDecider = std::function<WarningAnswer(Warning w)>;

struct LoopAnalysisHooks {
  std::function<void()> before_sweep;                // every pass, before its first point
  std::function<void(const BodePoint&)> each_point;  // see SweepBode
  std::function<void()> after_figures;               // after the fixed-frequency figures
  WarningDecider answer;                             // required
};

enum class LoopAnalysisOutcome {
  kCompleted,
  kChangeValues,  // warning 6: the design cannot go on without new values
};

// The plot's loop from GMH = 0 to the last check. F10 on a warning applies its correction
// (see warnings.h: KO times 10 for 1, KA over BWR for 4, 5 and 7 while BWR is not 0),
// and each correction starts a new pass.
// Enter on a warning acknowledges the loop-gain warnings of the design. Failures of the
// arithmetic are raised where they happen.
LoopAnalysisOutcome AnalyzeLoop(DesignState& ds, float start_decade, int closed_loop_times_n,
                                const LoopAnalysisHooks& hooks);

// A design's FO and PMFO belong to it: a new, typed or loaded design clears them before
// its first sweep, so a sweep without a unity-gain point shows 0, not another design's.
inline void ForgetUnityGainPoint(DesignState& ds) {
  ds.FO = 0;
  ds.PMFO = 0;
}

// The integrator's gain margin as the phase-margin screen checks it: GML from KO*T1, and
// warning 1 below 20 dB unless acknowledged. Returns false when F10 multiplied KO by 10
// and the check must run again.
bool CheckIntegratorGain(DesignState& ds, const WarningDecider& answer);

}  // namespace lokr
