#pragma once
// How the analysis answers the warning boxes: as Enter, or with the corrections F10
// applies.

#include <CLI/CLI.hpp>

namespace lokr::cli {

struct AnalysisFlags {
  bool accept_corrections = false;
};

// --accept-corrections.
void AddAnalysisFlags(CLI::App& sub, AnalysisFlags& a);

}  // namespace lokr::cli
