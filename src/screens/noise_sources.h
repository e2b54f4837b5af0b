#pragma once
// The phase-noise analysis of the sources typed for the design: table files read from
// the current folder, the entry units (nV/sqrt(Hz), pA/sqrt(Hz)) turned into the
// analysis' units, the offsets the plot covers and the band integrated over.

#include <string>

#include "noise/phase_noise.h"
#include "screens/app.h"

namespace lokr {

inline constexpr double kVoltsPerNanovolt = 1e-9;
inline constexpr double kAmpsPerPicoamp = 1e-12;
inline constexpr double kDefaultTemperatureK = 300;

// A table file of the current folder, parsed. Raises the file's numbered failure; a
// malformed table throws noise::NoiseInputError ("name:line: reason").
noise::NoiseTable ReadNoiseTable(const App& app, const std::string& name,
                                 double lone_slope_db_per_decade);

// The offsets the plot covers: from 10 Hz, or from three decades below the decade of FR/2
// when that is lower, up to FR/2, where the continuous-time model ends.
noise::OffsetRange NoisePlotRange(const DesignState& ds);

// The band of the settings held within the range; the whole range when none is set or
// nothing of it is left.
noise::OffsetRange NoiseBand(const NoiseSettings& settings, const noise::OffsetRange& range);

// Everything the analysis takes, tables read afresh.
noise::PhaseNoiseInputs PhaseNoiseInputsFor(const App& app);

}  // namespace lokr
