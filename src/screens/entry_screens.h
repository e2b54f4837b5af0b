#pragma once
// The two screens a design is typed on: the design parameters of a new design, and the
// components and loop values of an existing one.

#include "screens/app.h"

namespace lokr {

// Asks for the ten design parameters and the detector type, over the box the new-design
// chain has drawn. A phase margin outside 0.03..89.97 degrees shows warning 3 and
// restarts the new design; R and Esc in the line editor leave as it says.
void ParameterEntry(App& app);

// Clears the screen and asks for R1, C1, R2, C2, the loop values and the detector type;
// derives T1, T2, T3, BW and BWT from the components. Esc leaves for the main menu.
void OldDesignEntry(App& app);

}  // namespace lokr
