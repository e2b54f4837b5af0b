#pragma once
// The `lokr cp` sub-commands, a file each, and the run they share.

#include <CLI/CLI.hpp>
#include <functional>
#include <string>

#include "cli/commands/sub_commands.h"

namespace lokr::cli {

void SetUpCpDesignCommand(CLI::App& sub, CommandRun& run);
void SetUpCpAnalyzeCommand(CLI::App& sub, CommandRun& run);
void SetUpCpSweepCommand(CLI::App& sub, CommandRun& run);
void SetUpCpNetlistCommand(CLI::App& sub, CommandRun& run);
void SetUpCpStandardCommand(CLI::App& sub, CommandRun& run);
void SetUpCpToleranceCommand(CLI::App& sub, CommandRun& run);
void SetUpCpPlotCommand(CLI::App& sub, CommandRun& run);
void SetUpCpNoiseCommand(CLI::App& sub, CommandRun& run);
void SetUpCpOptimizeCommand(CLI::App& sub, CommandRun& run);
void SetUpCpLockCommand(CLI::App& sub, CommandRun& run);

// "cp design" for the sub-command `sub`.
std::string CpCommandName(const CLI::App& sub);

// Runs a command and returns its exit status: a UsageError is reported as "lokr cp
// design: option: message" with status 2, a numbered failure as `lokr: error N: text`
// with status 1.
int RunCpCommand(const std::string& command, const std::function<int()>& run);

}  // namespace lokr::cli
