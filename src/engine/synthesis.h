#pragma once
// Loop synthesis: time constants from the wanted phase margin and bandwidth, and the
// conversions between time constants and the four filter components.

#include "engine/design_state.h"

namespace lokr {

// PM, BW, WC, KA, KV, KD, N, FR, BV -> PMR, PHL, T1, T2, T3, K, PMBW.
void SynthesizeLoop(DesignState& ds);
// T1, T2, T3, R2 -> C2, C1, R1.
void ComponentsFromTimeConstants(DesignState& ds);
// R1, C1, R2, C2 -> T1, T2, T3, BW, BWT.
void TimeConstantsFromComponents(DesignState& ds);
// The change-values screen's re-synthesis, driven by ChangedParameter.
void ResynthesizeAfterChange(DesignState& ds);

}  // namespace lokr
