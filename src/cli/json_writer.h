#pragma once
// JSON text of a value built with nlohmann-json, with every floating-point number written
// as the shortest decimal that reads back to it: the float's for a float widened exactly
// (every value the screens hold), the double's for the double-precision analyses.

#include <nlohmann/json.hpp>
#include <string>

#include "cli/written_number.h"

namespace lokr::cli {

using Json = nlohmann::ordered_json;

// Two-space indentation, one key a line, a final line end.
std::string JsonText(const Json& value);

}  // namespace lokr::cli
