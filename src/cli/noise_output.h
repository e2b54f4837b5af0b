#pragma once
// The phase noise each source gives at the loop's output over a log grid of offsets, the
// total, the integrated phase error and jitter over a band, and where the grid or band
// was cut at FR/2: the analysis run with a request, and its results as JSON, CSV and text.

#include <string>
#include <vector>

#include "cli/json_writer.h"
#include "cli/options/noise_options.h"
#include "engine/design_state.h"
#include "noise/phase_noise.h"

namespace lokr::cli {

// The analysis of the design with the request; the analysis' refusals of a range become
// UsageError naming the option.
noise::PhaseNoiseResult RunNoise(const NoiseRequest& r, const DesignState& ds);

Json NoiseJson(const NoiseRequest& r, const noise::PhaseNoiseResult& result, const DesignState& ds);
// The points of either family's JSON: the offset, each source's and the total's dBc/Hz,
// and the filter's output densities.
Json NoisePointsJson(const noise::PhaseNoiseResult& result);
std::string NoiseCsv(const noise::PhaseNoiseResult& result);
std::string NoiseText(const noise::PhaseNoiseResult& result, const DesignState& ds);
// What the texts of both loop families share: the table, a column `column_width` wide a
// source, and the integrated figures; "%.6g Hz" for a frequency in them.
std::string NoiseTableText(const noise::PhaseNoiseResult& result, int column_width);
std::string IntegratedNoiseText(const noise::IntegratedNoise& in);
std::string HzText(double f);
// One line a cut at FR/2, for the text, the JSON and (with --csv) standard error.
std::vector<std::string> NoiseNotes(const noise::PhaseNoiseResult& result, const DesignState& ds);

}  // namespace lokr::cli
