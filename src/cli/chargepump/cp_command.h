#pragma once
// lokr cp: the charge-pump loops' sub-commands under the one row of the command table,
// each a sub-command of its own (design, analyze, sweep, netlist).

#include <CLI/CLI.hpp>

#include "cli/commands/sub_commands.h"

namespace lokr::cli {

void SetUpChargePumpCommand(CLI::App& sub, CommandRun& run);

}  // namespace lokr::cli
