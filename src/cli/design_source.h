#pragma once
// Where a command's design comes from: the parameters typed (a new or an old design), a
// design file or a design as JSON; and the run of it through the screens' steps.

#include "cli/arguments.h"
#include "cli/design_run.h"
#include "cli/json_writer.h"

namespace lokr::cli {

// LOKR.CFG's closed-loop setting when the file is in the current folder, else the
// default. A file that is there but fails raises EarlyFailure.
int ClosedLoopSetting();

// Runs the design the arguments name; `inputs` receives the values as given, for the
// JSON. Throws UsageError for a bad value and EarlyFailure for a design file that fails.
DesignRun RunDesign(const Args& a, Json& inputs);

}  // namespace lokr::cli
