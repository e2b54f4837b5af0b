#pragma once
// The tolerance analysis' options (lokr tolerance, lokr plot --tolerance): the parts'
// tolerances, the trials, their seed and spread, the phase-margin limit and the threads.

#include <CLI/CLI.hpp>
#include <string>

#include "tolerance/tolerance_analysis.h"

namespace lokr::cli {

// As typed; empty ones take the entry screen's test values.
struct ToleranceOptions {
  std::string r_tol, c_tol, kv_tol, kd_tol, trials, seed, spread, pm_limit, threads;
};

void AddToleranceOptions(CLI::App& sub, ToleranceOptions& t);

// The analysis asked for, checked before the design runs. Throws UsageError.
ToleranceSettings ToleranceSettingsOf(const ToleranceOptions& t);

}  // namespace lokr::cli
