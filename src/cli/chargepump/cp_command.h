#pragma once
// lokr cp: the charge-pump loops' sub-commands under the one row of the command table,
// each a sub-command of its own (design, analyze, sweep, netlist).

#include <CLI/CLI.hpp>
#include <string_view>

#include "cli/commands/sub_commands.h"

namespace lokr::cli {

void SetUpChargePumpCommand(CLI::App& sub, CommandRun& run);
// As SetUpChargePumpCommand, with the one sub-command `name` alone (a call that runs only
// it need not register the others); false when there is none of that name.
bool SetUpOneCpCommand(CLI::App& sub, CommandRun& run, std::string_view name);

}  // namespace lokr::cli
