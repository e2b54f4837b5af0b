#include "standard/neighbours.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

#include "core/failure.h"

namespace lokr {
namespace {

const ESeries& Series(std::string_view name) { return *FindESeries(name); }

TEST(SeriesNeighbours, BelowAndAboveInRatioOverDecades) {
  const struct {
    std::string_view series;
    float value;
    std::vector<float> expected;
  } cases[] = {
      {"E24", 11168.238f, {11000.0f, 12000.0f}},
      {"E24", 3.96e-7f, {3.9e-7f, 4.3e-7f}},
      {"E24", 9.5f, {9.1f, 10.0f}},  // above 9.1 is 10 of the next decade
      {"E24", 0.95f, {0.91f, 1.0f}},
      {"E24", 1.05e-12f, {1.0e-12f, 1.1e-12f}},
      {"E6", 80000.0f, {68000.0f, 100000.0f}},
      {"E96", 9.8e6f, {9.76e6f, 1.0e7f}},
      {"E192", 9.87f, {9.76f, 9.88f}},
      {"E192", 9.195f, {9.09f, 9.2f}},  // 9.20, not 9.19
  };
  for (const auto& c : cases)
    EXPECT_EQ(SeriesNeighbours(Series(c.series), c.value), c.expected)
        << c.series << " " << c.value;
}

// A member is its own only neighbour, also one float step off (as read from text).
TEST(SeriesNeighbours, AMemberIsItsOwnOnlyNeighbour) {
  const struct {
    std::string_view series;
    float value;
  } cases[] = {{"E24", 3.9e-7f}, {"E24", 12000},    {"E12", 1},      {"E6", 1.0e-12f},
               {"E96", 976},     {"E192", 9.2e-9f}, {"E48", 4.64e5f}};
  for (const auto& c : cases) {
    for (float v : {c.value, std::nextafter(c.value, 0.0f), std::nextafter(c.value, 1e30f)})
      EXPECT_EQ(SeriesNeighbours(Series(c.series), v), std::vector<float>{c.value})
          << c.series << " " << v;
  }
  // Two float steps off is no longer the member.
  const float off = std::nextafter(std::nextafter(3.9e-7f, 1.0f), 1.0f);
  EXPECT_EQ(SeriesNeighbours(Series("E24"), off), (std::vector<float>{3.9e-7f, 4.3e-7f}));
}

TEST(SeriesNeighbours, OnlyPositiveFiniteValues) {
  for (float v : {0.0f, -1.0f, std::numeric_limits<float>::infinity(), std::nanf("")}) {
    try {
      SeriesNeighbours(Series("E24"), v);
      ADD_FAILURE() << v << " gave neighbours";
    } catch (const Failure& f) {
      EXPECT_EQ(f.number(), error::kIllegalFunctionCall) << v;
    }
  }
}

TEST(NearestSeriesValue, NearerInRatio) {
  const struct {
    std::string_view series;
    float value, expected;
  } cases[] = {
      {"E24", 11168.238f, 11000},  // 1.0153 below against 1.0745 above
      {"E24", 9.5f, 9.1f},         // 1.044 below against 1.053 above
      {"E24", 9.6f, 10},           // 1.055 below against 1.042 above
      {"E12", 1100, 1200},         // 1.1 below against 1.091 above
      {"E12", 1.5e-9f, 1.5e-9f},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NearestSeriesValue(Series(c.series), c.value), c.expected)
        << c.series << " " << c.value;
}

}  // namespace
}  // namespace lokr
