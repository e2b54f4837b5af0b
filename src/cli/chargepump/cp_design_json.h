#pragma once
// A charge-pump design as JSON: the keys and values of its design file (numbers as
// numbers, the form a word), which `--json-in` reads back.

#include <vector>

#include "cli/json_writer.h"
#include "files/charge_pump_design.h"
#include "files/charge_pump_file.h"

namespace lokr::cli {

Json CpDesignJson(const ChargePumpDesign& design);

// The entries of a JSON design: its "design" member, or the object itself. Throws
// UsageError, without an option, for what is no object or a value that is neither a
// number nor a text.
std::vector<ChargePumpEntry> CpEntriesFromJson(const Json& object);

}  // namespace lokr::cli
