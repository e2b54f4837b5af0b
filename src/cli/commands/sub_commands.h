#pragma once
// What a sub-command's run is given besides its options, and each sub-command's setup
// (one file each in this folder), as the command table names them.

#include <CLI/CLI.hpp>
#include <functional>
#include <memory>
#include <vector>

namespace lokr::cli {

// A sub-command's options as its setup left them, kept so that they can be put back: a
// parser registered once then runs call after call (RunSubCommand keeps one a sub-command
// and thread).
struct KeptOptions {
  std::function<void()> keep;     // after the setup
  std::function<void()> restore;  // before each further parse
};

struct CommandRun {
  int status = 0;  // the exit status the run left
  std::vector<KeptOptions> options;
};

// A sub-command's options, which `run` can put back as the setup leaves them. Options
// bound into containers the setup fills keep their references through that: see
// OptionTexts.
template <typename Options>
std::shared_ptr<Options> MakeOptions(CommandRun& run) {
  auto options = std::make_shared<Options>();
  auto kept = std::make_shared<Options>();
  run.options.push_back(
      {[options, kept] { *kept = *options; }, [options, kept] { *options = *kept; }});
  return options;
}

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
