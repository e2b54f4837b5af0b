#pragma once
// The loop's phase error after a step, from the second-order equations in DF and WN:
// 481 points over ten units of WN*t, 48 points a unit. The step-response page draws it;
// the pictures read the same floats.

#include "engine/design_state.h"

namespace lokr {

inline constexpr int kStepResponsePoints = 481;
inline constexpr int kStepPointsPerUnit = 48;  // points per unit of WN*t

// The two phase errors at point i = 1 .. 481 (WN*t = (i-1)/48), in degrees: after a
// frequency step, per dW/WN, and after a phase step, per dTheta.
struct StepResponsePoint {
  float frequency_step, phase_step;
};
StepResponsePoint StepResponseAt(const DesignState& ds, int i);

}  // namespace lokr
