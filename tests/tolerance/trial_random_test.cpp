#include "tolerance/trial_random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace lokr {
namespace {

struct Moments {
  double min = 1, max = -1, mean = 0, sd = 0, beyond_two_thirds = 0;
};

Moments DrawMany(Spread spread, int n) {
  Moments m;
  double sum = 0, squares = 0;
  int beyond = 0;
  for (int trial = 0; trial < n; ++trial) {
    TrialRandom random(42, static_cast<std::uint64_t>(trial));
    const double d = DrawDeviation(random, spread);
    m.min = std::min(m.min, d);
    m.max = std::max(m.max, d);
    sum += d;
    squares += d * d;
    beyond += std::fabs(d) > 2.0 / 3;
  }
  m.mean = sum / n;
  m.sd = std::sqrt(squares / n - m.mean * m.mean);
  m.beyond_two_thirds = static_cast<double>(beyond) / n;
  return m;
}

// Uniform over [-1, 1]: sd 1/sqrt(3), a third beyond 2/3.
TEST(DrawDeviation, UniformOverTheTolerance) {
  const Moments m = DrawMany(Spread::kUniform, 200000);
  EXPECT_GE(m.min, -1);
  EXPECT_LE(m.max, 1);
  EXPECT_NEAR(m.mean, 0, 0.005);
  EXPECT_NEAR(m.sd, 1 / std::sqrt(3.0), 0.003);
  EXPECT_NEAR(m.beyond_two_thirds, 1.0 / 3, 0.005);
}

// A normal cut at 3 sigma and scaled to it: sd 0.98658/3, 4.29 % beyond 2 sigma, none
// beyond the tolerance.
TEST(DrawDeviation, GaussianStaysWithinTheTolerance) {
  const Moments m = DrawMany(Spread::kGaussian, 200000);
  EXPECT_GE(m.min, -1);
  EXPECT_LE(m.max, 1);
  EXPECT_LT(m.min, -0.9);  // the tails are reached, not clipped short
  EXPECT_GT(m.max, 0.9);
  EXPECT_NEAR(m.mean, 0, 0.003);
  EXPECT_NEAR(m.sd, 0.98658 / 3, 0.003);
  EXPECT_NEAR(m.beyond_two_thirds, 0.0429, 0.003);
}

// The stream of a trial depends only on (seed, trial): the same twice, another for a
// neighbouring trial or seed, and not a shifted copy of its neighbour.
TEST(TrialRandom, StreamOfSeedAndTrial) {
  auto first_draws = [](std::uint64_t seed, std::uint64_t trial) {
    TrialRandom r(seed, trial);
    std::vector<std::uint64_t> v;
    for (int i = 0; i < 4; ++i) v.push_back(r.Next());
    return v;
  };
  EXPECT_EQ(first_draws(1, 7), first_draws(1, 7));
  EXPECT_NE(first_draws(1, 7), first_draws(1, 8));
  EXPECT_NE(first_draws(1, 7), first_draws(2, 7));
  const auto a = first_draws(1, 7), b = first_draws(1, 8);
  std::set<std::uint64_t> both(a.begin(), a.end());
  both.insert(b.begin(), b.end());
  EXPECT_EQ(both.size(), 8u);
}

}  // namespace
}  // namespace lokr
