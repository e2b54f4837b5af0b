#pragma once
// Where a command's design comes from: the parameters typed (a new or an old design), a
// design file or a design as JSON; and the run of it through the screens' steps.

#include <CLI/CLI.hpp>
#include <array>
#include <optional>
#include <variant>

#include "cli/design_run.h"
#include "cli/json_writer.h"
#include "cli/options/analysis_flags.h"
#include "cli/options/design_parameters.h"
#include "cli/options/loaded_design.h"

namespace lokr::cli {

// LOKR.CFG's closed-loop setting when the file is in the current folder, else the
// default. A file that is there but fails raises EarlyFailure.
int ClosedLoopSetting();

// The options that name a command's design and how it runs. A command registers those it
// takes; the others stay empty.
struct DesignOptions {
  DesignParameters parameters;
  LoadedDesign loaded;
  AnalysisFlags flags;
};

// A new design's parameters, a design file or --json-in, and the analysis flags: the
// design options of every command but design and analyze.
void AddDesignOptions(CLI::App& sub, DesignOptions& a);

// A design as the options name it, read once: the values typed (a new or an old
// design) or a loaded design's thirteen values; `inputs` holds them as given, for the
// JSON.
struct DesignSource {
  std::variant<NewDesignInputs, OldDesignInputs, DesignValues> design;
  RunOptions options;
  Json inputs;
};

// Throws UsageError for a bad value and EarlyFailure for a design file that fails.
DesignSource ReadDesignSource(const DesignOptions& a);

// How far a design is taken: through the Bode plot to the results page, or only to its
// components (RunNewDesignToComponents, RunLoadedDesignToComponents).
enum class DesignStage { kResults, kComponents };

// Runs a design. `parts` (R1, C1, R2, C2) replaces a new or loaded design's components as
// typed standard values do.
DesignRun RunDesign(const DesignSource& source, DesignStage stage = DesignStage::kResults,
                    const std::optional<std::array<float, 4>>& parts = std::nullopt);

// Reads the design the options name and runs it to the results page.
DesignRun RunDesign(const DesignOptions& a, Json& inputs);

}  // namespace lokr::cli
