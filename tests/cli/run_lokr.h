#pragma once
// Runs the built lokr binary in a folder and collects what it printed.

#include <filesystem>
#include <string>
#include <vector>

namespace lokr::testing {

struct LokrResult {
  int status = -1;
  std::string out, err;
};

// `input` is fed to standard input.
LokrResult RunLokr(const std::filesystem::path& folder, const std::vector<std::string>& args,
                   const std::string& input = "");

// The float a shortest decimal reads back to.
float ReadFloat(const std::string& text);

}  // namespace lokr::testing
