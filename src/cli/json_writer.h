#pragma once
// JSON text of a value built with nlohmann-json, with every floating-point number written
// as the shortest decimal that reads back to it: the float's for a float widened exactly
// (every value the screens hold), the double's for the double-precision analyses.

#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "cli/written_number.h"

namespace lokr::cli {

using Json = nlohmann::ordered_json;

// Appends `key` to an object without looking for it first, as operator[] does in
// ordered_json's linear search: for the keys a writer adds once each, in their order.
inline void Append(Json& object, std::string key, Json value) {
  object.get_ref<Json::object_t&>().emplace_back(std::move(key), std::move(value));
}

// Two-space indentation, one key a line, a final line end.
std::string JsonText(const Json& value);

}  // namespace lokr::cli
