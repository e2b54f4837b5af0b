#include "cli/json_writer.h"

#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "cli/json_table.h"
#include "cli/number_text.h"

namespace lokr::cli {

namespace {

void WriteNumber(double d, std::string& out) {
  // JSON has no inf or nan; none reaches here from checked arithmetic.
  out += std::isfinite(d) ? ShortestText(d) : "null";
}

// A table's node as the list of row objects it stands for, as Write writes such a list.
void WriteTable(const TableView& table, int depth, std::string& out) {
  if (table.rows == 0) {
    out += "[]";
    return;
  }
  const std::string row_indent(2 * (depth + 1), ' ');
  const std::string key_indent(2 * (depth + 2), ' ');
  std::vector<std::string> keys;
  for (std::string_view key : table.keys) keys.push_back(key_indent + Json(key).dump() + ": ");
  out += "[\n";
  for (std::size_t r = 0; r < table.rows; ++r) {
    if (r) out += ",\n";
    out += row_indent + "{\n";
    for (std::size_t c = 0; c < keys.size(); ++c) {
      if (c) out += ",\n";
      out += keys[c];
      WriteNumber(table.Value(r, c), out);
    }
    out += "\n" + row_indent + "}";
  }
  out += "\n" + std::string(2 * depth, ' ') + "]";
}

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
    case Json::value_t::number_float:
      WriteNumber(v.get<double>(), out);
      return;
    case Json::value_t::binary:
      if (const std::optional<TableView> table = ReadTable(v)) {
        WriteTable(*table, depth, out);
        return;
      }
      out += v.dump();
      return;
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
