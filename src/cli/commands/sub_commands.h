#pragma once
// What a sub-command's run is given besides its options, and each sub-command's setup
// (one file each in this folder), as the command table names them.

#include <CLI/CLI.hpp>

namespace lokr::cli {

struct CommandRun {
  int status = 0;  // the exit status the run left
};

void SetUpDesignCommand(CLI::App& sub, CommandRun& run);
void SetUpAnalyzeCommand(CLI::App& sub, CommandRun& run);
void SetUpSweepCommand(CLI::App& sub, CommandRun& run);
void SetUpReportCommand(CLI::App& sub, CommandRun& run);
void SetUpNetlistCommand(CLI::App& sub, CommandRun& run);
void SetUpStandardCommand(CLI::App& sub, CommandRun& run);
void SetUpToleranceCommand(CLI::App& sub, CommandRun& run);
void SetUpNoiseCommand(CLI::App& sub, CommandRun& run);
void SetUpPlotCommand(CLI::App& sub, CommandRun& run);
void SetUpJitterCommand(CLI::App& sub, CommandRun& run);
void SetUpOptimizeCommand(CLI::App& sub, CommandRun& run);
void SetUpLockCommand(CLI::App& sub, CommandRun& run);

}  // namespace lokr::cli
