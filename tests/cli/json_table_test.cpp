// A table's node is written as the list of row objects it stands for, byte for byte, at
// any depth of the value, and read back as the rows it was given.

#include "cli/json_table.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

#include "cli/json_writer.h"

namespace lokr::testing {
namespace {

using cli::Json;

constexpr std::array<std::string_view, 3> kKeys = {"f_hz", "gain_db", "odd \"key\""};

const std::vector<std::array<double, 3>> kRows = {
    {1, -0.0, 1000},
    {static_cast<float>(1.1), 1.1, 1e-300},
    {std::numeric_limits<double>::quiet_NaN(), -12.5, std::numeric_limits<double>::infinity()},
};

Json RowObjects(std::size_t rows) {
  Json list = Json::array();
  for (std::size_t r = 0; r < rows; ++r) {
    Json row;
    for (std::size_t k = 0; k < kKeys.size(); ++k) row[std::string(kKeys[k])] = kRows[r][k];
    list.push_back(row);
  }
  return list;
}

Json Table(std::size_t rows) {
  cli::JsonTable table(kKeys, rows);
  for (std::size_t r = 0; r < rows; ++r) table.AddRow(kRows[r]);
  return std::move(table).ToJson();
}

TEST(JsonTable, IsWrittenAsItsRowObjectsAtAnyDepth) {
  for (std::size_t rows : {0u, 1u, 3u}) {
    SCOPED_TRACE(rows);
    EXPECT_EQ(cli::JsonText(Table(rows)), cli::JsonText(RowObjects(rows)));
    Json nested_table = {{"a", 1}, {"sweep", Table(rows)}, {"b", {{"c", Table(rows)}}}};
    Json nested_rows = {{"a", 1}, {"sweep", RowObjects(rows)}, {"b", {{"c", RowObjects(rows)}}}};
    EXPECT_EQ(cli::JsonText(nested_table), cli::JsonText(nested_rows));
    Json in_list = Json::array({Table(rows), 2});
    EXPECT_EQ(cli::JsonText(in_list), cli::JsonText(Json::array({RowObjects(rows), 2})));
  }
}

TEST(JsonTable, ReadsBackItsKeysAndValues) {
  const Json node = Table(kRows.size());
  const auto view = cli::ReadTable(node);
  ASSERT_TRUE(view);
  ASSERT_EQ(view->rows, kRows.size());
  ASSERT_EQ(view->keys.size(), kKeys.size());
  for (std::size_t k = 0; k < kKeys.size(); ++k) EXPECT_EQ(view->keys[k], kKeys[k]);
  for (std::size_t r = 0; r < kRows.size(); ++r)
    for (std::size_t k = 0; k < kKeys.size(); ++k) {
      const double want = kRows[r][k];
      const double got = view->Value(r, k);
      EXPECT_TRUE(std::isnan(want) ? std::isnan(got)
                                   : std::signbit(got) == std::signbit(want) && got == want);
    }
  EXPECT_FALSE(cli::ReadTable(RowObjects(2)));
  EXPECT_FALSE(cli::ReadTable(Json::binary({1, 2, 3})));
}

}  // namespace
}  // namespace lokr::testing
