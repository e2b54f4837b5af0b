#pragma once
// The human-readable output of a design: the figures of the results page, aligned, with
// their units, then the warnings.

#include <string>

#include "cli/design_run.h"

namespace lokr::cli {

std::string DesignText(const DesignRun& run);

}  // namespace lokr::cli
