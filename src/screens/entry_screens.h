#pragma once
// The two screens a design is typed on: the design parameters of a new design, and the
// components and loop values of an existing one. Each draws its screen and gives the
// design flow (engine/design_flow.h) its questions, asked on the screen as they come.

#include "engine/design_flow.h"
#include "screens/app.h"

namespace lokr {

// Draws the parameter entry's legend over the box the new-design chain has drawn and
// takes its entry settings. Its questions: each field typed on its row, the detector
// menu after KD, a warning in its box (warning 3, a phase margin outside 0.03..89.97
// degrees, ends the entry). R and Esc in the line editor leave as it says.
void AskParametersOnScreen(App& app, DesignQuestions& q);

// Clears the screen for R1, C1, R2, C2 and the loop values. Its questions: each value
// typed on its row, the detector menu after KD. Esc leaves for the main menu.
void AskOldDesignOnScreen(App& app, DesignQuestions& q);

}  // namespace lokr
