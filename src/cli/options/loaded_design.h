#pragma once
// A design read instead of typed: a design file named as the program finds it, or a
// design as `--json` writes it.

#include <CLI/CLI.hpp>
#include <string>

namespace lokr::cli {

struct LoadedDesign {
  std::string file;     // NAME or NAME.LKR, with its folder if given
  std::string json_in;  // a file or - (standard input)
};

// The positional NAME.LKR and --json-in.
void AddLoadedDesignOptions(CLI::App& sub, LoadedDesign& a);

}  // namespace lokr::cli
