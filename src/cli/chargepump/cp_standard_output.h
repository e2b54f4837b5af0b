#pragma once
// What `lokr cp standard` prints of its candidates: a table as text, one row a candidate
// as CSV, and the choice as JSON (beside the loop's own object).

#include <string>

#include "cli/chargepump/cp_loop.h"
#include "cli/chargepump/cp_standard_search.h"
#include "cli/json_writer.h"

namespace lokr::cli {

// `picked` is the 1-based rank taken, 0 for none.
Json CpStandardJson(const CpLoop& loop, const CpStandardChoice& choice, int picked);
std::string CpStandardText(const CpLoop& loop, const CpStandardChoice& choice);
std::string CpStandardCsv(const CpLoop& loop, const CpStandardChoice& choice);

}  // namespace lokr::cli
