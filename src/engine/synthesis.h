#pragma once
// Loop synthesis: time constants from the wanted phase margin and bandwidth, and the
// conversions between time constants and the four filter components.

#include "engine/design_state.h"

namespace lokr {

// The phase margins the synthesis can reach, in degrees. A margin typed outside them
// raises warning 3; the synthesis cuts a request that with the phase lost to the VCO
// pole and the divider goes beyond the highest back to it.
inline constexpr float kLowestPhaseMarginDeg = 0.03f;
inline constexpr float kHighestPhaseMarginDeg = 89.97f;
inline bool PhaseMarginUsable(float pm_deg) {
  return pm_deg >= kLowestPhaseMarginDeg && pm_deg <= kHighestPhaseMarginDeg;
}

// PM, BW, WC, KA, KV, KD, N, FR, BV -> PMR, PHL, T1, T2, T3, K, PMBW.
void SynthesizeLoop(DesignState& ds);
// T1, T2, T3, R2 -> C2, C1, R1.
void ComponentsFromTimeConstants(DesignState& ds);
// R1, C1, R2, C2 -> T1, T2, T3, BW, BWT.
void TimeConstantsFromComponents(DesignState& ds);
// After a change on the change-values screen, and as it opens: the warnings are asked
// again, and a changed loop value (not a component) has the loop synthesised again for
// the FO and PMFO of the last sweep, around R2.
void ResynthesizeAfterChange(DesignState& ds, bool loop_value_changed);

}  // namespace lokr
