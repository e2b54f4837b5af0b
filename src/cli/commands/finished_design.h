#pragma once
// The steps every command on a finished design shares: the design the options name, run
// to the results page with its warnings reported; a run that failed or stopped short
// reported as such; then the command's own output.

#include <functional>
#include <string>

#include "cli/design_run.h"
#include "cli/design_source.h"
#include "cli/json_writer.h"

namespace lokr::cli {

// What a command makes of a design that reached the results page: its exit status.
// `inputs` holds the design's values as given, for the JSON.
using FinishDesign = std::function<int(const Json& inputs, const DesignRun& run)>;

// A failed run is reported with status 1, a run stopped at warning 3 or 6 prints what it
// has with status 3 (as JSON with `json`, for `command`); a finished one goes to `finish`,
// and a numbered failure raised there is reported.
int RunToResults(const std::string& command, const DesignOptions& design, bool json,
                 const FinishDesign& finish);

}  // namespace lokr::cli
