#pragma once
// A table of numbers inside a command's JSON value: rows with the same keys, a double
// each, kept as one node of row-major data (a binary node of a subtype of its own) rather
// than an object a row. JsonText writes it as the list of row objects it stands for, byte
// for byte, and the Python module reads it as a structured numpy array without making a
// node a number: a 500-row sweep is 3000 numbers.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/json_writer.h"

namespace lokr::cli {

class JsonTable {
 public:
  explicit JsonTable(std::span<const std::string_view> keys, std::size_t rows = 0);
  // A row's values, in the keys' order.
  void AddRow(std::span<const double> values);
  // The table as its node.
  Json ToJson() &&;

 private:
  std::size_t columns_;
  std::vector<std::uint8_t> bytes_;
};

// A table of `rows` with a column each of `columns`, keyed by its `name`: value(row,
// column) is the row's number in it.
template <typename Column, std::size_t N, typename Rows, typename Value>
Json TableJson(const Column (&columns)[N], const Rows& rows, Value value) {
  std::array<std::string_view, N> keys{};
  for (std::size_t k = 0; k < N; ++k) keys[k] = columns[k].name;
  JsonTable table(keys, rows.size());
  std::array<double, N> values{};
  for (const auto& row : rows) {
    for (std::size_t k = 0; k < N; ++k) values[k] = value(row, columns[k]);
    table.AddRow(values);
  }
  return std::move(table).ToJson();
}

// What a table's node holds, pointing into the node; the values are row-major, `rows`
// times the keys.
struct TableView {
  std::vector<std::string_view> keys;
  std::span<const std::uint8_t> values;  // doubles, not necessarily aligned
  std::size_t rows = 0;

  double Value(std::size_t row, std::size_t column) const;
};

// The table a node holds, or none for any other node.
std::optional<TableView> ReadTable(const Json& node);

}  // namespace lokr::cli
