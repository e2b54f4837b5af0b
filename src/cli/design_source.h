#pragma once
// Where a command's design comes from: the parameters typed (a new or an old design), a
// design file or a design as JSON; and the run of it through the screens' steps.

#include <array>
#include <optional>
#include <variant>

#include "cli/arguments.h"
#include "cli/design_run.h"
#include "cli/json_writer.h"

namespace lokr::cli {

// LOKR.CFG's closed-loop setting when the file is in the current folder, else the
// default. A file that is there but fails raises EarlyFailure.
int ClosedLoopSetting();

// A design as the arguments name it, read once: the values typed (a new or an old
// design) or a loaded design's thirteen values; `inputs` holds them as given, for the
// JSON.
struct DesignSource {
  std::variant<NewDesignInputs, OldDesignInputs, DesignValues> design;
  RunOptions options;
  Json inputs;
};

// Throws UsageError for a bad value and EarlyFailure for a design file that fails.
DesignSource ReadDesignSource(const Args& a);

// How far a design is taken: through the Bode plot to the results page, or only to its
// components (RunNewDesignToComponents, RunLoadedDesignToComponents).
enum class DesignStage { kResults, kComponents };

// Runs a design. `parts` (R1, C1, R2, C2) replaces a new or loaded design's components as
// typed standard values do.
DesignRun RunDesign(const DesignSource& source, DesignStage stage = DesignStage::kResults,
                    const std::optional<std::array<float, 4>>& parts = std::nullopt);

// Reads the design the arguments name and runs it to the results page.
DesignRun RunDesign(const Args& a, Json& inputs);

}  // namespace lokr::cli
