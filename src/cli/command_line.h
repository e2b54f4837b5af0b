#pragma once
// The sub-commands of lokr (the table in commands/command_table.cpp). They run the engine
// the screens run and print what the screens would show, for scripts.
//
// Exit status: 0 done (warnings are reported and answered as Enter), 1 a numbered
// failure, 2 bad usage or a bad value, 3 the design stopped where the screens leave the
// flow (warnings 3 and 6).

#include <string>
#include <string_view>
#include <vector>

namespace lokr::cli {

bool IsSubCommand(std::string_view word);

// argv[1] is the sub-command. Writes to standard output and standard error.
int RunCommandLine(int argc, char** argv);

// One sub-command run in this process, as `lokr ARGS...` would run it (args[0] the
// sub-command), with only that sub-command registered, which makes a call cheap: what the
// Python module runs inside an OutputCapture. A parse error is reported as bad usage.
int RunSubCommand(const std::vector<std::string>& args);

// An option of a sub-command as it is registered: what the Python module's parameters and
// stubs are made of.
struct OptionInfo {
  std::string name;          // "--r-tol", "-o", or the positional's name ("file")
  std::string type_name;     // "VALUE[%]", "FROM:TO"; empty for a flag
  std::string default_text;  // empty when none is shown
  std::string description;
  bool flag = false;  // takes no value
  bool positional = false;
};

// The options of `path` ({"design"}, {"cp", "design"}); empty for no such sub-command.
std::vector<OptionInfo> SubCommandOptions(const std::vector<std::string>& path);
// The sub-commands of `path`: {} for lokr's own, {"cp"} for lokr cp's.
std::vector<std::string> SubCommandNames(const std::vector<std::string>& path);

}  // namespace lokr::cli
