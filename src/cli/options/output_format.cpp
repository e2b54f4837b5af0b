#include "cli/options/output_format.h"

#include "cli/usage_error.h"

namespace lokr::cli {

void AddJsonFlag(CLI::App& sub, bool& json) {
  sub.add_flag("--json", json, "one JSON object instead of text");
}

void CheckOneFormat(bool json, bool csv) {
  if (json && csv) throw UsageError("--csv", "give --json or --csv, not both");
}

}  // namespace lokr::cli
