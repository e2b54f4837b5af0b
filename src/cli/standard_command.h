#pragma once
// lokr standard: the E-series candidates around a design's components, best first, with
// their root-found FO and phase margin; --pick runs one of them through the path of
// typed standard values (as design --standard does) and prints its figures.

#include <CLI/CLI.hpp>

#include "cli/arguments.h"

namespace lokr::cli {

void AddStandardOptions(CLI::App& sub, StandardArgs& s);

// The whole command: usage checked first, then the design, the candidates and the pick.
// Returns the exit status; throws UsageError and EarlyFailure as the other commands do.
int RunStandardCommand(const Args& a);

}  // namespace lokr::cli
