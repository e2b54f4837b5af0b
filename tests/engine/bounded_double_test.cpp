#include "engine/bounded_double.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace lokr::bounded {
namespace {

std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// A stored float is kept only when the whole bound rounds to it; a bound that reaches a
// rounding boundary, a sign change or infinity leaves the value to long double.
TEST(BoundedDouble, StoreKeepsOnlyWhatTheWholeBoundRoundsTo) {
  const double one_ulp = 0x1p-23;  // float spacing just above 1
  const double midpoint = 1 + one_ulp / 2;
  struct Case {
    const char* name;
    Bounded x;
    bool kept;
    float stored;
  };
  const Case cases[] = {
      {"exact float", Exact(1.5), true, 1.5f},
      {"inside a float's interval", {1 + one_ulp / 4, 0x1p-40}, true, 1.0f},
      {"exactly on a midpoint", Exact(midpoint), false, 0},
      {"bound reaches a midpoint", {midpoint - 0x1p-45, 0x1p-44}, false, 0},
      {"just clear of a midpoint", {midpoint - 0x1p-40, 0x1p-44}, true, 1.0f},
      {"exact zero", Exact(0), true, 0.0f},
      {"bound around zero", {0, 0x1p-80}, false, 0},
      {"beyond float range", Exact(1e39), false, 0},
      {"infinite bound", {1, INFINITY}, false, 0},
      {"not a number", Exact(std::nan("")), false, 0},
  };
  for (const Case& c : cases) {
    float out = 123;
    EXPECT_EQ(StoreIfClear(c.x, out), c.kept) << c.name;
    if (c.kept) {
      EXPECT_EQ(Bits(out), Bits(c.stored)) << c.name;
    }
  }
}

TEST(BoundedDouble, NonNegativeValueBelowFloatRangeStoresPlusZero) {
  float out = 1;
  EXPECT_FALSE(StoreIfClear(Exp(Exact(-800)), out));  // exp underflows the double to 0
  ASSERT_TRUE(StoreNonNegativeIfClear(Exp(Exact(-800)), out));
  EXPECT_EQ(Bits(out), Bits(0.0f));
  ASSERT_TRUE(StoreNonNegativeIfClear(Exp(Exact(-120)), out));
  EXPECT_EQ(Bits(out), Bits(static_cast<float>(std::exp(-120.0L))));
}

// Steps whose long double counterpart might fail or whose slope is unbounded give an
// infinite bound; so does a divisor whose bound reaches zero.
TEST(BoundedDouble, UnboundableStepsAreNeverStored) {
  float out;
  EXPECT_FALSE(StoreIfClear(Exact(1) / Exact(0), out));
  EXPECT_FALSE(StoreIfClear(Exact(1) / Bounded{1e-20, 1e-20}, out));
  EXPECT_FALSE(StoreIfClear(Sqrt(Bounded{1e-20, 2e-20}), out));
  EXPECT_FALSE(StoreIfClear(Sqrt(Exact(-1)), out));
  EXPECT_FALSE(StoreIfClear(Exp(Exact(100)), out));  // beyond float range
}

// The bounds cover the difference from long double evaluation of the same steps.
TEST(BoundedDouble, BoundsCoverTheLongDoubleEvaluation) {
  const float a = 1.1f, b = 3.3f, c = 0.7f;
  const Bounded x = (Exact(a) * Exact(b) - Exact(c)) / Exact(b) + Exact(1);
  const long double ref = (static_cast<long double>(a) * b - c) / static_cast<long double>(b) + 1;
  EXPECT_LE(std::fabs(static_cast<long double>(x.v) - ref), x.e);
  EXPECT_LT(x.e, 1e-14);

  const Bounded y = Sqrt(x * x + Exact(2));
  const long double ref_y = std::sqrt(ref * ref + 2);
  EXPECT_LE(std::fabs(static_cast<long double>(y.v) - ref_y), y.e);

  // Near 1E6 the slope of atan is about 1E-12: the carried bound shrinks with it.
  const Bounded big{1e6, 1e-9};
  const Bounded t = Atan(big);
  EXPECT_LE(std::fabs(static_cast<long double>(t.v) - std::atan(1e6L)), t.e);
  EXPECT_LT(t.e, 1e-14);
}

}  // namespace
}  // namespace lokr::bounded
