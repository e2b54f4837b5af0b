#include "cli/chargepump/cp_design_json.h"

#include <charconv>

#include "cli/usage_error.h"

namespace lokr::cli {

namespace {

double ReadBack(const std::string& text) {
  double v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}

std::string NumberText(double v) {
  char text[32];
  const auto [ptr, ec] = std::to_chars(text, text + sizeof text, v);
  return std::string(text, ec == std::errc() ? ptr : text);
}

}  // namespace

Json CpDesignJson(const ChargePumpDesign& design) {
  Json out = Json::object();
  for (const ChargePumpEntry& e : ChargePumpEntries(design)) {
    if (e.key == "form")
      out[e.key] = e.value;
    else if (e.key == "order")
      out[e.key] = design.kind.order;
    else
      out[e.key] = ReadBack(e.value);  // the shortest text of the double: the double itself
  }
  return out;
}

std::vector<ChargePumpEntry> CpEntriesFromJson(const Json& object) {
  if (!object.is_object()) throw UsageError("not a JSON object");
  const Json* design = &object;
  if (object.contains("design")) design = &object["design"];
  if (!design->is_object()) throw UsageError("\"design\" is not an object");
  std::vector<ChargePumpEntry> entries;
  for (const auto& [key, value] : design->items()) {
    std::string text;
    if (value.is_number_integer() || value.is_number_unsigned())
      text = value.dump();
    else if (value.is_number_float())
      text = NumberText(value.get<double>());
    else if (value.is_string())
      text = value.get<std::string>();
    else
      throw UsageError("\"" + key + "\" is neither a number nor a text");
    entries.push_back({key, text, 0});
  }
  return entries;
}

}  // namespace lokr::cli
