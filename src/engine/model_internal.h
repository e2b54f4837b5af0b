#pragma once
// Pieces of the loop model shared by the engine's own files; screens use the
// operations of frequency_response.h and performance.h instead.

#include "core/checked_math.h"
#include "engine/design_state.h"

namespace lokr::model {

inline Real Sq(Real v) { return v * v; }

// OpenLoopMagnitude with the divider exponent XD given directly; sets ds.GOL.
float OpenLoopMagnitudeForExponent(DesignState& ds, float w, Real xd);

// 1/|1+G|, the open loop taken as the phasor G*e^(j(lead-PI)).
float ErrorResponse(const DesignState& ds, float g, float lead);

}  // namespace lokr::model
