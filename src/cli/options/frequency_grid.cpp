#include "cli/options/frequency_grid.h"

#include "cli/usage_error.h"
#include "cli/value_readers.h"

namespace lokr::cli {

std::optional<GridRequest> GridOf(const GridTexts& a) {
  if (a.from.empty() && a.to.empty() && a.points.empty()) return std::nullopt;
  GridRequest grid;
  if (!a.from.empty()) grid.from_hz = HertzOf("--from", a.from);
  if (!a.to.empty()) grid.to_hz = HertzOf("--to", a.to);
  if (!a.points.empty()) {
    const std::string& p = a.points;
    if (p.size() > 6 || p.find_first_not_of("0123456789") != std::string::npos || std::stoi(p) < 2)
      throw UsageError("--points", "'" + p + "' must be a whole number from 2 to 999999");
    grid.points = std::stoi(p);
  }
  if (grid.from_hz && grid.to_hz && !(*grid.to_hz > *grid.from_hz))
    throw UsageError("--to", "must be above --from");
  return grid;
}

}  // namespace lokr::cli
