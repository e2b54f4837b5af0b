#include "standard/e_series.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace lokr {
namespace {

bool Has(const ESeries& s, int mantissa) {
  return std::find(s.mantissas.begin(), s.mantissas.end(), mantissa) != s.mantissas.end();
}

TEST(ESeries, NamesCountsAndDigitsInKeyOrder) {
  const struct {
    std::string_view name;
    int count, digits;
  } expected[] = {{"E6", 6, 2},   {"E12", 12, 2}, {"E24", 24, 2},
                  {"E48", 48, 3}, {"E96", 96, 3}, {"E192", 192, 3}};
  ASSERT_EQ(AllESeries().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const ESeries& s = AllESeries()[i];
    EXPECT_EQ(s.name, expected[i].name);
    EXPECT_EQ(static_cast<int>(s.mantissas.size()), expected[i].count) << s.name;
    EXPECT_EQ(s.digits, expected[i].digits) << s.name;
    EXPECT_TRUE(std::is_sorted(s.mantissas.begin(), s.mantissas.end()) &&
                std::adjacent_find(s.mantissas.begin(), s.mantissas.end()) == s.mantissas.end())
        << s.name << " is not strictly ascending";
    const int first = s.digits == 2 ? 10 : 100;
    EXPECT_EQ(s.mantissas.front(), first) << s.name;
  }
}

// Members the standard lists where 10^(i/n) rounded gives another value, and the ends.
TEST(ESeries, KnownMembersOfIec60063) {
  const struct {
    std::string_view series;
    std::vector<int> members, absent;
    int last;
  } cases[] = {
      {"E6", {10, 15, 22, 33, 47, 68}, {32, 46}, 68},
      {"E12", {12, 18, 27, 39, 56, 82}, {26, 38, 83}, 82},
      {"E24", {27, 30, 33, 36, 39, 43, 47, 51, 82, 91}, {26, 29, 32, 35, 38, 42, 46, 83}, 91},
      {"E48", {100, 105, 121, 301, 487, 953}, {102, 499, 976}, 953},
      {"E96", {100, 102, 105, 107, 110, 499, 909, 976}, {101, 919}, 976},
      {"E192", {101, 104, 453, 920, 976, 988}, {919, 990}, 988},
  };
  for (const auto& c : cases) {
    const ESeries* s = FindESeries(c.series);
    ASSERT_NE(s, nullptr) << c.series;
    for (int m : c.members) EXPECT_TRUE(Has(*s, m)) << c.series << " lacks " << m;
    for (int m : c.absent) EXPECT_FALSE(Has(*s, m)) << c.series << " has " << m;
    EXPECT_EQ(s->mantissas.back(), c.last) << c.series;
  }
}

// Within a family each series is every second member of the next finer one.
TEST(ESeries, EachSeriesIsEverySecondMemberOfTheFinerOne) {
  const std::pair<std::string_view, std::string_view> pairs[] = {
      {"E6", "E12"}, {"E12", "E24"}, {"E48", "E96"}, {"E96", "E192"}};
  for (const auto& [coarse_name, fine_name] : pairs) {
    const ESeries& coarse = *FindESeries(coarse_name);
    const ESeries& fine = *FindESeries(fine_name);
    ASSERT_EQ(fine.mantissas.size(), coarse.mantissas.size() * 2) << fine_name;
    for (std::size_t i = 0; i < coarse.mantissas.size(); ++i)
      EXPECT_EQ(coarse.mantissas[i], fine.mantissas[2 * i]) << coarse_name << " member " << i;
  }
}

TEST(ESeries, FoundByNameInEitherCase) {
  EXPECT_EQ(FindESeries("E24"), &AllESeries()[2]);
  EXPECT_EQ(FindESeries("e192"), &AllESeries()[5]);
  for (std::string_view other : {"", "E", "E2", "E25", "E24 ", "24", "EE24"})
    EXPECT_EQ(FindESeries(other), nullptr) << "'" << other << "'";
}

}  // namespace
}  // namespace lokr
