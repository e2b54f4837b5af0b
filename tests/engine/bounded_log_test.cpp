#include <gtest/gtest.h>

#include <cmath>

#include "engine/bounded_double.h"

namespace lokr::bounded {
namespace {

// The logarithm of a bounded value covers the long double logarithm of every value the
// bound allows, its ends included; a bound reaching zero proves nothing.
TEST(BoundedLog, CoversTheLogarithmOfEveryValueWithinTheBound) {
  const struct {
    double v, e;
  } cases[] = {{1, 0.5},         {1, 0x1p-40}, {1 + 0x1p-30, 0x1p-52}, {3e300, 1e290},
               {1e-300, 1e-310}, {7.25, 0},    {0x1p-1060, 0x1p-1070}, {1e10, 9.99e9}};
  for (const auto& c : cases) {
    const Bounded log = Log(Bounded{c.v, c.e});
    ASSERT_TRUE(std::isfinite(log.e)) << c.v;
    for (const long double end :
         {c.v - static_cast<long double>(c.e), static_cast<long double>(c.v),
          c.v + static_cast<long double>(c.e)}) {
      EXPECT_LE(std::fabs(log.v - std::log(end)), log.e) << c.v << " within " << c.e;
    }
  }
  float out;
  EXPECT_FALSE(StoreIfClear(Log(Bounded{1e-20, 1e-20}), out));
  EXPECT_FALSE(StoreIfClear(Log(Bounded{-1, 0}), out));
  EXPECT_FALSE(StoreIfClear(Log(Bounded{0, 0}), out));
}

}  // namespace
}  // namespace lokr::bounded
