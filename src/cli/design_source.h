#pragma once
// Where a command's design comes from: the parameters typed (a new or an old design), a
// design file or a design as JSON; and the run of it through the screens' steps.

#include <array>
#include <optional>

#include "cli/arguments.h"
#include "cli/design_run.h"
#include "cli/json_writer.h"

namespace lokr::cli {

// LOKR.CFG's closed-loop setting when the file is in the current folder, else the
// default. A file that is there but fails raises EarlyFailure.
int ClosedLoopSetting();

// How far a design is taken: through the Bode plot to the results page, or only to its
// components (RunNewDesignToComponents, RunLoadedDesignToComponents).
enum class DesignStage { kResults, kComponents };

// Runs the design the arguments name; `inputs` receives the values as given, for the
// JSON. `parts` (R1, C1, R2, C2) replaces the design's components as typed standard
// values do. Throws UsageError for a bad value and EarlyFailure for a design file that
// fails.
DesignRun RunDesign(const Args& a, Json& inputs, DesignStage stage = DesignStage::kResults,
                    const std::optional<std::array<float, 4>>& parts = std::nullopt);

}  // namespace lokr::cli
