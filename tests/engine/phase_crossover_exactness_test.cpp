// The high-gain-margin search decides each step from the phase in double where its error
// bound allows; it must land on the same frequency, after the same number of steps, as
// the search that evaluates every step in long double, and fail where that one fails.
//
// LOKR_CROSSOVER_DESIGNS sets how many random designs are compared (CI runs the default):
//   LOKR_CROSSOVER_DESIGNS=5000000 ./lokr_tests --gtest_filter='PhaseCrossover.*'

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>

#include "core/checked_math.h"
#include "core/failure.h"
#include "engine/design_state.h"
#include "engine/performance.h"
#include "engine/phase_crossover.h"

namespace lokr {
namespace {

constexpr long kDefaultDesigns = 50000;
constexpr int kSteps = 2000;  // long searches fail alike well before the program's bound

long DesignsToCompare() {
  const char* text = std::getenv("LOKR_CROSSOVER_DESIGNS");
  const long n = text ? std::strtol(text, nullptr, 10) : 0;
  return n > 0 ? n : kDefaultDesigns;
}

// The search with every phase value in long double, rounded to float; `steps` counts the
// phase values it formed.
float LongDoubleSearch(const DesignState& ds, int max_steps, int& steps) {
  float f = ds.BW;
  float pc = 0;
  const Real divider = Div(Real{ds.N} - 1, Real{ds.FR} * ds.N);
  steps = 0;
  do {
    if (steps == max_steps) Fail(error::kIllegalFunctionCall);
    ++steps;
    if (pc > 0) {
      f = Store(Real{f} * 3);
    } else if (pc < 0) {
      f = Store(Real{f} / 2);
    }
    pc = Store(Atn(Real{f} * 2 * ds.T2 * ds.PI) - Atn(Real{f} * 2 * ds.T3 * ds.PI) -
               Atn(Div(f, ds.BV) + divider * f));
  } while (!(pc > -Lit(0.001f) && pc < Lit(0.001f)));
  return f;
}

// GMH at the crossover f with every value in long double.
float LongDoubleMargin(const DesignState& ds, float f) {
  const float wx = Store(Real{f} * 2 * ds.PI);
  const Real wx2 = Real{wx} * wx;
  const Real t1 = ds.T1, t3 = ds.T3;
  const Real numerator = Real{ds.K} * Sqrt(Real{wx} * ds.T2 * (Real{wx} * ds.T2) + 1);
  const Real denominator = Sqrt(wx2 * t1 * (wx2 * t1) + wx2 * wx * t1 * t3 * (wx2 * wx * t1 * t3));
  const float mag = Store(Div(numerator, denominator));
  return Store(Div(Log(mag), Log(10)) * -20);
}

struct Outcome {
  float f = 0;
  int failure = 0;
};

Outcome Search(const std::function<float()>& search) {
  Outcome o;
  try {
    o.f = search();
  } catch (const Failure& failure) {
    o.failure = failure.number();
  }
  return o;
}

class RandomSearches {
 public:
  explicit RandomSearches(unsigned seed) : rng_(seed) {}

  // What the search reads, over the ranges the entry screens accept and beyond: dividers
  // below 1 (the lost phase's two terms then cancel), T3 above T2, a zero bandwidth of the
  // VCO's modulation.
  DesignState Next() {
    DesignState ds;
    ResetDesignState(ds);
    ds.BW = Decades(-3, 8);
    ds.T2 = Decades(-9, 1);
    ds.T3 = Pick(0.1) ? Decades(-9, 1) : static_cast<float>(ds.T2 * std::pow(10.0, Uniform(-4, 0)));
    ds.BV = Pick(0.002) ? 0.0f : Decades(-2, 10);
    ds.N = Pick(0.2) ? Decades(-3, 0) : Pick(0.1) ? 1.0f : Decades(0, 7);
    ds.FR = Decades(-1, 10);
    if (Pick(0.1)) {
      // The divider's term close to the modulation term with the opposite sign.
      ds.N = static_cast<float>(Uniform(0.5, 0.999));
      ds.FR = static_cast<float>((1 - ds.N) / ds.N * ds.BV * Uniform(0.99, 1.01));
    }
    return ds;
  }

 private:
  double Uniform(double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(rng_);
  }
  bool Pick(double p) { return Uniform(0, 1) < p; }
  float Decades(double lo, double hi) {
    return static_cast<float>(std::pow(10.0, Uniform(lo, hi)));
  }
  std::mt19937_64 rng_;
};

TEST(PhaseCrossover, LandsWhereTheLongDoubleSearchLands) {
  RandomSearches designs(20270103);
  const long n = DesignsToCompare();
  long landed = 0;
  for (long i = 0; i < n; ++i) {
    const DesignState ds = designs.Next();
    int steps = 0;
    const Outcome want = Search([&] { return LongDoubleSearch(ds, kSteps, steps); });
    const Outcome got = Search([&] { return FindPhaseCrossover(ds, kSteps); });
    ASSERT_EQ(got.failure, want.failure) << "design " << i;
    ASSERT_EQ(got.f, want.f) << "design " << i;
    if (want.failure) continue;
    ++landed;
    // The same number of steps: one fewer fails.
    if (i % 16 == 0 && steps > 1) {
      ASSERT_EQ(Search([&] { return FindPhaseCrossover(ds, steps - 1); }).failure,
                error::kIllegalFunctionCall)
          << "design " << i;
    }
  }
  EXPECT_GT(landed, n / 2);  // most designs land: the comparison is not only of failures
}

// Designs spread around one loop, as tolerance trials draw them: the searches go round the
// window for hundreds of steps, most of them landing on a side already found.
TEST(PhaseCrossover, TrialsAroundOneLoopLandWhereTheLongDoubleSearchLands) {
  std::mt19937_64 rng(424242);
  auto spread = [&](double value, double by) {
    return static_cast<float>(value * (1 + std::uniform_real_distribution<>(-by, by)(rng)));
  };
  long steps_taken = 0;
  for (int i = 0; i < 20000; ++i) {
    DesignState ds;
    ResetDesignState(ds);
    const double by = i % 2 ? 0.06 : 0.6;
    ds.BW = spread(1000, by);
    ds.T2 = spread(0.00039582627, by);
    ds.T3 = spread(6.3993466e-05, by);
    ds.BV = spread(1.0e6, by);
    ds.N = spread(100, by);
    ds.FR = spread(50000, by);
    int steps = 0;
    const Outcome want = Search([&] { return LongDoubleSearch(ds, kSteps, steps); });
    const Outcome got = Search([&] { return FindPhaseCrossover(ds, kSteps); });
    ASSERT_EQ(got.failure, want.failure) << "design " << i;
    ASSERT_EQ(got.f, want.f) << "design " << i;
    if (want.failure || steps < 2) continue;
    steps_taken += steps;
    ASSERT_EQ(Search([&] { return FindPhaseCrossover(ds, steps - 1); }).failure,
              error::kIllegalFunctionCall)
        << "design " << i;
  }
  EXPECT_GT(steps_taken, 20000 * 50);  // long searches, or the test shows little
}

// A walk advanced in slices of any size, then finished, takes the long double search's steps: the
// same frequency after the same count, the same failure. Slices of one step stop and start the runs
// between known sides at every place a run can break.
TEST(PhaseCrossover, SlicedWalkTakesTheLongDoubleSearchSteps) {
  RandomSearches designs(77);
  std::mt19937_64 rng(99);
  std::mt19937_64 spread_rng(31337);
  auto spread = [&](double value, double by) {
    return static_cast<float>(value * (1 + std::uniform_real_distribution<>(-by, by)(spread_rng)));
  };
  long compared = 0;
  for (int i = 0; i < 40000; ++i) {
    DesignState ds = designs.Next();
    if (i % 2) {
      ds.BW = spread(1000, 0.3);
      ds.T2 = spread(0.00039582627, 0.3);
      ds.T3 = spread(6.3993466e-05, 0.3);
      ds.BV = spread(1.0e6, 0.3);
      ds.N = spread(100, 0.3);
      ds.FR = spread(50000, 0.3);
    }
    int steps = 0;
    const int bound = i % 3 ? kSteps : static_cast<int>(rng() % 400);
    const Outcome want = Search([&] { return LongDoubleSearch(ds, bound, steps); });
    PhaseCrossoverWalk walk(ds, bound);
    const int slice = static_cast<int>(rng() % 40);
    for (int k = static_cast<int>(rng() % 30); k > 0; --k) walk.Advance(slice);
    const Outcome got = Search([&] { return walk.Finish(); });
    ASSERT_EQ(got.failure, want.failure) << "design " << i;
    ASSERT_EQ(got.f, want.f) << "design " << i;
    if (want.failure) continue;
    ASSERT_EQ(walk.steps(), steps) << "design " << i;
    ++compared;
  }
  EXPECT_GT(compared, 40000 / 3);
}

// The margin at the crossover, formed in double where proven, is the long double one, and
// fails alike, over the random searches with loop gains and T1 from far and wide.
TEST(PhaseCrossover, HighGainMarginIsTheLongDoubleMargin) {
  RandomSearches designs(8080);
  std::mt19937_64 rng(5);
  auto decades = [&](double lo, double hi) {
    return static_cast<float>(std::pow(10.0, std::uniform_real_distribution<>(lo, hi)(rng)));
  };
  long compared = 0;
  for (int i = 0; i < 50000; ++i) {
    DesignState ds = designs.Next();
    ds.K = decades(-3, 12);
    ds.T1 = rng() % 8 == 0 ? decades(-30, 30) : decades(-9, 1);
    int steps = 0;
    const Outcome want = Search(
        [&] { return LongDoubleMargin(ds, LongDoubleSearch(ds, kHighGainMarginMaxSteps, steps)); });
    const Outcome got = Search([&] {
      ComputeHighGainMargin(ds);
      return ds.GMH;
    });
    ASSERT_EQ(got.failure, want.failure) << "design " << i;
    ASSERT_EQ(std::bit_cast<std::uint32_t>(got.f), std::bit_cast<std::uint32_t>(want.f))
        << "design " << i;
    if (!want.failure) ++compared;
  }
  EXPECT_GT(compared, 50000 / 2);
}

}  // namespace
}  // namespace lokr
