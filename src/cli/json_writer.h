#pragma once
// JSON text of a value built with nlohmann-json, with every floating-point number written
// as the shortest decimal that reads back to it: the float's for a float widened exactly
// (every value the screens hold), the double's for the double-precision analyses.

#include <nlohmann/json.hpp>
#include <string>

namespace lokr::cli {

using Json = nlohmann::ordered_json;

// Two-space indentation, one key a line, a final line end.
std::string JsonText(const Json& value);

// The number a reader of JsonText's text gets back for `v`, a finite double: its shortest
// text (a float's, for a float widened exactly) read back as a double.
double WrittenNumber(double v);

}  // namespace lokr::cli
