#pragma once
// The integrated phase error and jitter of a measured spectrum, a table of (offset, dBc/Hz)
// rows: each segment between rows is the power law the table's interpolation describes,
// integrated exactly, so the figure is that of the table itself and needs no grid.
// Double precision.

#include <optional>

#include "noise/noise_table.h"
#include "noise/phase_noise.h"

namespace lokr::noise {

// Over the band (default: the first row's offset to the last's; beyond the rows the end
// segments' slopes go on) at a carrier of carrier_hz. Throws NoiseInputError for a carrier
// that is not finite and above 0, a band that is empty or not positive, or a table of one
// row without a band.
IntegratedNoise IntegrateSpectrum(const NoiseTable& table, double carrier_hz,
                                  std::optional<OffsetRange> band = std::nullopt);

}  // namespace lokr::noise
