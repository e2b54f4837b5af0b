#include "tolerance/figure_stats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <numeric>
#include <random>

namespace lokr {
namespace {

TEST(Percentile, LinearBetweenOrderStatistics) {
  const std::vector<double> sorted = {1, 2, 3, 4};
  const struct {
    double p, expected;
  } cases[] = {{0, 1}, {0.5, 2.5}, {1, 4}, {0.01, 1.03}, {0.99, 3.97}, {1.0 / 3, 2}};
  for (const auto& c : cases) EXPECT_NEAR(Percentile(sorted, c.p), c.expected, 1e-12) << c.p;
  EXPECT_EQ(Percentile({7}, 0.99), 7);
}

// 1 .. 101 shuffled: mean 51, sample sd sqrt(101 * 102 / 12), 1 % point 2, 99 % point 100;
// 40 bins of width 2.5 over [1, 101], 101 itself in the last.
TEST(SummarizeFigure, KnownSample) {
  std::vector<double> values(101);
  std::iota(values.begin(), values.end(), 1.0);
  std::rotate(values.begin(), values.begin() + 37, values.end());
  const FigureStats s = SummarizeFigure(values);
  EXPECT_EQ(s.count, 101);
  EXPECT_EQ(s.min, 1);
  EXPECT_EQ(s.max, 101);
  EXPECT_DOUBLE_EQ(s.mean, 51);
  EXPECT_NEAR(s.sd, std::sqrt(101.0 * 102 / 12), 1e-9);
  EXPECT_NEAR(s.p1, 2, 1e-9);
  EXPECT_NEAR(s.p99, 100, 1e-9);
  EXPECT_EQ(std::accumulate(s.histogram.begin(), s.histogram.end(), 0), 101);
  // [1, 3.5) holds 1, 2, 3; [3.5, 6) holds 4, 5; the last, [98.5, 101], holds 99 .. 101.
  EXPECT_EQ(s.histogram[0], 3);
  EXPECT_EQ(s.histogram[1], 2);
  EXPECT_EQ(s.histogram[kHistogramBins - 1], 3);
}

TEST(SummarizeFigure, DegenerateSamples) {
  std::vector<double> none;
  EXPECT_EQ(SummarizeFigure(none).count, 0);
  std::vector<double> same(5, 2.5f);
  const FigureStats s = SummarizeFigure(same);
  EXPECT_EQ(s.sd, 0);
  EXPECT_EQ(s.p1, 2.5);
  EXPECT_EQ(s.p99, 2.5);
  EXPECT_EQ(s.histogram[0], 5);
  std::vector<double> one = {3};
  EXPECT_EQ(SummarizeFigure(one).sd, 0);
}

// The values are left sorted as std::sort leaves them, bit for bit, whatever their spread:
// the figures' sums run in that order.
TEST(SummarizeFigure, SortsAsTheComparisonSortDoes) {
  std::mt19937_64 rng(12);
  auto any_bits = [&] {
    double v;
    do {
      v = std::bit_cast<double>(rng());
    } while (std::isnan(v));
    return v;
  };
  auto near = [&](double centre, double spread) {
    return centre + std::uniform_real_distribution<>(-spread, spread)(rng);
  };
  const struct {
    const char* what;
    int count;
    std::function<double(int)> value;
  } cases[] = {
      {"any double", 50000, [&](int) { return any_bits(); }},
      {"one figure's spread", 60000, [&](int) { return near(1000, 3); }},
      {"either sign", 30000, [&](int) { return near(0, 1e-3); }},
      {"repeated floats", 40000, [&](int) { return static_cast<float>(near(45, 1e-4)); }},
      {"floats of either sign", 40000, [&](int) { return static_cast<float>(near(0, 1e30)); }},
      {"any float", 40000,
       [&](int) {
         const auto f = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
         return std::isnan(f) ? 1.0 : double{f};
       }},
      {"infinities", 5000, [&](int k) { return k % 7 ? near(-2, 1) : -HUGE_VAL * (k % 2 - 0.5); }},
      {"zeros of both signs", 5000,
       [&](int k) { return k % 5 ? near(0, 1) : (k % 2 ? 0.0 : -0.0); }},
      {"few values", 100, [&](int) { return near(-7, 2); }},
  };
  for (const auto& c : cases) {
    std::vector<double> values(static_cast<std::size_t>(c.count));
    for (int k = 0; k < c.count; ++k) values[static_cast<std::size_t>(k)] = c.value(k);
    std::vector<double> expected = values;
    std::sort(expected.begin(), expected.end());
    SummarizeFigure(values);
    EXPECT_EQ(std::memcmp(values.data(), expected.data(), values.size() * sizeof(double)), 0)
        << c.what;
  }
}

}  // namespace
}  // namespace lokr
