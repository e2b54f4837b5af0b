#pragma once
// Another frequency grid than the sweep's, as --from, --to and --points give it. Each
// command registers these options with its own help texts.

#include <optional>
#include <string>

namespace lokr::cli {

// The texts typed; empty ones were not given.
struct GridTexts {
  std::string from, to, points;
};

// The grid asked for; unset ends are filled in by the caller.
struct GridRequest {
  std::optional<float> from_hz, to_hz;
  int points = 0;  // 0: the default count
};

// Nothing when no option asks for another grid. Throws UsageError.
std::optional<GridRequest> GridOf(const GridTexts& a);

}  // namespace lokr::cli
