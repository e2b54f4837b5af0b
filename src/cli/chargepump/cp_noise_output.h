#pragma once
// `lokr cp noise`: the phase noise each source gives at a charge-pump loop's output over a
// log grid of offsets, the total, the integrated phase error and jitter over a band, the
// reference spurs with a leakage current, and where the grid or band was cut at fpfd/2.

#include <optional>
#include <string>
#include <vector>

#include "cli/chargepump/cp_loop.h"
#include "cli/chargepump/cp_noise_options.h"
#include "cli/json_writer.h"
#include "noise/phase_noise.h"

namespace lokr::cli {

// The offsets of the table: from (default noise::kDefaultMinOffsetHz), to (default fpfd/2)
// and points a decade.
struct CpNoiseGrid {
  std::optional<double> from_hz, to_hz;
  int points_per_decade = noise::kCurvePointsPerDecade;
};

// The frequency the reference's noise is given at: fref, or fpfd where the design gives
// the comparison frequency itself.
double ReferenceHz(const CpLoop& loop);

using noise::DefaultCpBand;

// The analysis of the loop; its refusals of a range become UsageError naming the option.
noise::PhaseNoiseResult RunCpNoise(const CpLoop& loop, const CpNoiseRequest& request,
                                   const CpNoiseGrid& grid);

Json CpNoiseJson(const CpNoiseRequest& r, const CpNoiseGrid& grid,
                 const noise::PhaseNoiseResult& result, const CpLoop& loop);
std::string CpNoiseText(const noise::PhaseNoiseResult& result, const CpLoop& loop);
// One line a cut at fpfd/2, for the text, the JSON and (with --csv) standard error.
std::vector<std::string> CpNoiseNotes(const noise::PhaseNoiseResult& result, const CpLoop& loop);

}  // namespace lokr::cli
