#pragma once
// The analysis' inputs made of the noise settings typed for a design: the sources in the
// analysis' units, the table files they name read by the caller, the plot's offsets and
// the band of the settings within them.

#include <functional>
#include <string>

#include "noise/noise_settings.h"
#include "noise/phase_noise.h"

namespace lokr::noise {

// Reads and parses the table file `name`, with the slope a one-row table takes.
using TableReader = std::function<NoiseTable(const std::string& name, double lone_slope)>;

// The sources of the settings: a table named is read (the VCO's, then the reference's),
// else a level given is taken; en and in from nV and pA, the temperature
// kDefaultTemperatureK when none is given.
NoiseSources SourcesOf(const NoiseSettings& settings, const TableReader& read_table);

// The band of the settings held within the range; the whole range when none is set or
// nothing of it is left.
OffsetRange BandWithin(const NoiseSettings& settings, const OffsetRange& range);

// Everything the analysis takes for a design of reference frequency fr_hz: the sources,
// the plot's offsets (PlotOffsetRange) and the band within them.
PhaseNoiseInputs InputsOf(const NoiseSettings& settings, const TableReader& read_table,
                          double fr_hz);

}  // namespace lokr::noise
