#pragma once
// The sub-commands of lokr (the table in commands/command_table.cpp). They run the engine
// the screens run and print what the screens would show, for scripts.
//
// Exit status: 0 done (warnings are reported and answered as Enter), 1 a numbered
// failure, 2 bad usage or a bad value, 3 the design stopped where the screens leave the
// flow (warnings 3 and 6).

#include <string_view>

namespace lokr::cli {

bool IsSubCommand(std::string_view word);

// argv[1] is the sub-command. Writes to standard output and standard error.
int RunCommandLine(int argc, char** argv);

}  // namespace lokr::cli
