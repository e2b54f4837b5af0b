#pragma once
// lokr design and lokr analyze: a design's figures as the results page shows them, and
// its design file saved as F5 does. They differ only in where the design comes from.

#include <CLI/CLI.hpp>

#include "cli/commands/sub_commands.h"
#include "cli/design_source.h"

namespace lokr::cli {

// Registers the options `add_source` adds for the design, then the analysis flags, -o
// and --json, and the run.
void SetUpFiguresCommand(CLI::App& sub, CommandRun& run,
                         void (*add_source)(CLI::App& sub, DesignOptions& design));

}  // namespace lokr::cli
