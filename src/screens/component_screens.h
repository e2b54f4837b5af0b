#pragma once
// After a synthesis: the phase-margin screen (time constants, phase margin, the choice of
// R2) and the component screen (R1, C1, R2, C2; accept, reselect R2, type standard values
// or choose them from a series), as the design flow's phase-margin and component steps
// ask them (engine/design_flow.h).

#include "engine/design_flow.h"
#include "screens/app.h"

namespace lokr {

// The questions of the two screens: the warning box (over the time constants, for the
// integrator check), the time constants drawn before each check, R2, the component
// screen's keys and the standard values typed there.
void AskComponentsOnScreen(App& app, DesignQuestions& q);

// The phase-margin step on its screen (SelectR2).
void PhaseMarginScreen(App& app);
// The component step on its screen (ChooseComponents).
ComponentChoice ComponentScreen(App& app);

}  // namespace lokr
