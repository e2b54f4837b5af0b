#include "cli/json_writer.h"

#include <cmath>

#include "cli/number_text.h"

namespace lokr::cli {

namespace {

void Write(const Json& v, int depth, std::string& out) {
  const std::string indent(2 * (depth + 1), ' ');
  const std::string closing(2 * depth, ' ');
  switch (v.type()) {
    case Json::value_t::object: {
      if (v.empty()) {
        out += "{}";
        return;
      }
      out += "{\n";
      bool first = true;
      for (const auto& [key, item] : v.items()) {
        if (!first) out += ",\n";
        first = false;
        out += indent + Json(key).dump() + ": ";
        Write(item, depth + 1, out);
      }
      out += "\n" + closing + "}";
      return;
    }
    case Json::value_t::array: {
      if (v.empty()) {
        out += "[]";
        return;
      }
      out += "[\n";
      for (size_t i = 0; i < v.size(); ++i) {
        if (i) out += ",\n";
        out += indent;
        Write(v[i], depth + 1, out);
      }
      out += "\n" + closing + "]";
      return;
    }
    case Json::value_t::number_float: {
      // JSON has no inf or nan; none reaches here from checked arithmetic.
      const double d = v.get<double>();
      out += std::isfinite(d) ? ShortestText(d) : "null";
      return;
    }
    default:
      out += v.dump();
      return;
  }
}

}  // namespace

std::string JsonText(const Json& value) {
  std::string out;
  Write(value, 0, out);
  out += "\n";
  return out;
}

}  // namespace lokr::cli
