#pragma once
// The sources of `lokr cp noise` as options, each a level, a table file or `none`, their
// defaults, and the band of the integrated figures. Every value in double precision.

#include <CLI/CLI.hpp>
#include <optional>
#include <string>

#include "cli/json_writer.h"
#include "noise/cp_noise_defaults.h"
#include "noise/noise_table.h"
#include "noise/phase_noise.h"

namespace lokr::cli {

using noise::CpNoiseDefaults;
using noise::kCpNoiseDefaults;

// As typed; empty texts take the defaults.
struct CpNoiseOptions {
  std::string fom, flicker, ref, ref_file, vco, vco_file, temp, en, in, mash, band;
};

void AddCpNoiseOptions(CLI::App& sub, CpNoiseOptions& n);

struct CpNoiseRequest {
  noise::NoiseSources sources;
  Json sources_json;  // the sources as given, for the output
  std::optional<noise::OffsetRange> band;
};

// Throws UsageError naming the option for a bad value or table (with its file and line),
// EarlyFailure for a table file that cannot be read.
CpNoiseRequest CpNoiseRequestOf(const CpNoiseOptions& n);

// A frequency above 0; throws UsageError naming `option`.
double FrequencyOption(const std::string& option, const std::string& text);

// "FROM:TO" as two frequencies, the second above the first; throws UsageError naming
// `option`.
noise::OffsetRange BandOption(const std::string& option, const std::string& text);

}  // namespace lokr::cli
