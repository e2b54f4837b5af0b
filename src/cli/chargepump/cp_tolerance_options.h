#pragma once
// `lokr cp tolerance`'s options: the active loop's tolerance options, read by the same
// reader, with the charge pump's current in place of the detector constant (--icp-tol).

#include <CLI/CLI.hpp>
#include <string>

#include "tolerance/tolerance_analysis.h"

namespace lokr::cli {

// As typed; empty ones take the defaults of `lokr tolerance`.
struct CpToleranceOptions {
  std::string r_tol, c_tol, kv_tol, icp_tol, trials, seed, spread, pm_limit, threads;
};

void AddCpToleranceOptions(CLI::App& sub, CpToleranceOptions& t);

// The analysis asked for, the pump's tolerance as the detector gain's (kd_percent). Throws
// UsageError naming the option as typed here.
ToleranceSettings CpToleranceSettingsOf(const CpToleranceOptions& t);

}  // namespace lokr::cli
