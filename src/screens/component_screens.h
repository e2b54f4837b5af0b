#pragma once
// After a synthesis: the phase-margin screen (time constants, phase margin, the choice of
// R2) and the component screen (R1, C1, R2, C2; accept, reselect R2, type standard values
// or choose them from a series).

#include "screens/app.h"

namespace lokr {

void PhaseMarginScreen(App& app);

enum class ComponentChoice {
  kAccepted,        // Enter: AnalyzeDesign has run
  kStandardValues,  // S typed, or E chose, the four values that replaced R1, C1, R2, C2
};
ComponentChoice ComponentScreen(App& app);

}  // namespace lokr
