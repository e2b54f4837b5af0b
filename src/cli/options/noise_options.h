#pragma once
// The phase-noise analysis' options (lokr noise, lokr plot --noise): the sources, each as
// a value or a table file, the filter's noise and the band of the integrated jitter.

#include <CLI/CLI.hpp>
#include <optional>
#include <string>

#include "cli/json_writer.h"
#include "cli/options/frequency_grid.h"
#include "noise/phase_noise.h"

namespace lokr::cli {

// As typed; empty ones take the entry screen's test values.
struct NoiseOptions {
  std::string vco, vco_file, ref, ref_file, pd_floor, en, in, temp, band;
};

void AddNoiseOptions(CLI::App& sub, NoiseOptions& n);

// The sources and ranges asked for, with the tables read and parsed, checked before the
// design runs. The grid's ends left out are filled in from the design (RunNoise).
struct NoiseRequest {
  noise::NoiseSources sources;
  Json sources_json;  // the sources as given, for the output
  std::optional<double> from_hz, to_hz;
  int points_per_decade = noise::kCurvePointsPerDecade;
  std::optional<noise::OffsetRange> band;
};

// `grid` is the table's offsets: --points counts a decade. Throws UsageError for a bad
// value or a malformed table (naming the file and line), and EarlyFailure for a table
// file that cannot be read.
NoiseRequest NoiseRequestOf(const NoiseOptions& n, const GridTexts& grid);

// What both loop families' noise options read their sources with:
// A table file of (offset Hz, dBc/Hz) rows, a single row taking `lone_slope`. Throws
// UsageError naming `option` for a malformed table (its file and line) or one over 1 MiB,
// and EarlyFailure for a file that cannot be read (naming the option and file; a
// positional "FILE" by the file alone).
noise::NoiseTable NoiseTableFile(const std::string& option, const std::string& path,
                                 double lone_slope);
// A level at an offset with `slope` dB a decade through it; UsageError naming `option` for
// one the table refuses.
noise::NoiseTable NoiseTablePoint(const std::string& option, double offset_hz, double dbc_hz,
                                  double slope);

}  // namespace lokr::cli
