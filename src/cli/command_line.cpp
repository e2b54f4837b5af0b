#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "cli/command_output.h"
#include "cli/commands/command_table.h"
#include "cli/commands/sub_commands.h"
#include "cli/early_failure.h"
#include "cli/usage_error.h"
#include "core/failure.h"
#include "core/version.h"

namespace lokr::cli {

bool IsSubCommand(std::string_view word) {
  for (const SubCommand& c : SubCommands())
    if (word == c.name) return true;
  return false;
}

int RunCommandLine(int argc, char** argv) {
  CLI::App app(std::string(kVersionText) + " - design of type II, third-order phase-locked loops",
               "lokr");
  // One sub-command a run; so a word after it that names another one is its own value
  // (`lokr analyze design` reads DESIGN.LKR).
  app.require_subcommand(1);
  CommandRun run;
  for (const SubCommand& c : SubCommands())
    c.setup(*app.add_subcommand(std::string(c.name), std::string(c.description)), run);
  try {
    app.parse(argc, argv);  // runs the sub-command
    return run.status;
  } catch (const CLI::ParseError& e) {
    const int status = app.exit(e);
    return status == 0 ? 0 : 2;
  } catch (const UsageError& e) {
    std::fprintf(stderr, "lokr %s: %s\n", argv[1], e.what());
    return 2;
  } catch (const EarlyFailure& f) {
    return ReportFailure(f.number, f.what);
  } catch (const Failure& f) {
    return ReportFailure(f.number());
  }
}

}  // namespace lokr::cli
