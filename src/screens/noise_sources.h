#pragma once
// The phase-noise analysis of the sources typed for the design, with the table files they
// name read from the current folder.

#include <string>

#include "noise/phase_noise.h"
#include "screens/app.h"

namespace lokr {

// A table file of the current folder, parsed. Raises the file's numbered failure; a
// malformed table throws noise::NoiseInputError ("name:line: reason").
noise::NoiseTable ReadNoiseTable(const App& app, const std::string& name,
                                 double lone_slope_db_per_decade);

// Everything the analysis takes (noise::InputsOf), the tables read now.
noise::PhaseNoiseInputs PhaseNoiseInputsFor(const App& app);

}  // namespace lokr
