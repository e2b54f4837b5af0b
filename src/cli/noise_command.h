#pragma once
// lokr noise: the phase noise each source gives at the loop's output over a log grid of
// offsets, the total, the integrated phase error and jitter over a band, and where the
// grid or band was cut at FR/2.

#include <CLI/CLI.hpp>
#include <optional>
#include <string>

#include "cli/arguments.h"
#include "cli/json_writer.h"
#include "noise/phase_noise.h"

namespace lokr::cli {

void AddNoiseOptions(CLI::App& sub, NoiseArgs& n);

// The sources and ranges asked for, with the tables read and parsed, checked before the
// design runs. The grid's ends left out are filled in from the design (NoiseInputsFor).
struct NoiseRequest {
  noise::NoiseSources sources;
  Json sources_json;  // the sources as given, for the output
  std::optional<double> from_hz, to_hz;
  int points_per_decade = noise::kCurvePointsPerDecade;
  std::optional<noise::OffsetRange> band;
};

// Throws UsageError for a bad value or a malformed table (naming the file and line), and
// EarlyFailure for a table file that cannot be read.
NoiseRequest NoiseRequestOf(const Args& a);

// The analysis of the design with the request; the analysis' refusals of a range become
// UsageError naming the option.
noise::PhaseNoiseResult RunNoise(const NoiseRequest& r, const DesignState& ds);

Json NoiseJson(const NoiseRequest& r, const noise::PhaseNoiseResult& result, const DesignState& ds);
std::string NoiseCsv(const noise::PhaseNoiseResult& result);
std::string NoiseText(const noise::PhaseNoiseResult& result, const DesignState& ds);
// One line a cut at FR/2, for the text, the JSON and (with --csv) standard error.
std::vector<std::string> NoiseNotes(const noise::PhaseNoiseResult& result, const DesignState& ds);

}  // namespace lokr::cli
