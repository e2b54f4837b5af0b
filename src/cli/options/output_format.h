#pragma once
// The form of a command's output besides its text: one JSON object, or (where a command
// has it, with its own help) CSV.

#include <CLI/CLI.hpp>

namespace lokr::cli {

// --json.
void AddJsonFlag(CLI::App& sub, bool& json);
// Throws UsageError for --json and --csv together.
void CheckOneFormat(bool json, bool csv);

}  // namespace lokr::cli
