#pragma once
// The sub-commands of lokr, a row each: the command line registers every row on its one
// CLI11 app, and `lokr --help` and IsSubCommand are made from the same rows.

#include <span>
#include <string_view>

namespace CLI {
class App;
}  // namespace CLI

namespace lokr::cli {

struct CommandRun;

struct SubCommand {
  std::string_view name;
  std::string_view summary;      // its line in `lokr --help`
  std::string_view description;  // the first line of `lokr NAME --help`
  // Registers the sub-command's options on `sub` and its run as the callback, which leaves
  // the exit status in `run`.
  void (*setup)(CLI::App& sub, CommandRun& run);
};

std::span<const SubCommand> SubCommands();

}  // namespace lokr::cli
