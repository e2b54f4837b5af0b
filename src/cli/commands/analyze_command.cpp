// lokr analyze: the figures of an existing filter and loop, typed as old-design entry
// takes them, read from a design file or given as JSON.

#include "cli/commands/design_command.h"

namespace lokr::cli {

void SetUpAnalyzeCommand(CLI::App& sub, CommandRun& run) {
  SetUpFiguresCommand(sub, run, [](CLI::App& app, DesignOptions& design) {
    AddOldDesignParameters(app, design.parameters);
    AddLoadedDesignOptions(app, design.loaded);
  });
}

}  // namespace lokr::cli
