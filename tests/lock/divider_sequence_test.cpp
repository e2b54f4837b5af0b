// The MASH divider against what its noise shaping promises: the ratio's error
// e = y - fraction has (1 - z^-1)^m times a bounded residue as its transform, so its running
// sum stays within 2^(m-1) of 0 for ever, the mean is the fraction exactly, and each
// ratio lies within the order's span around the whole part.

#include "lock/divider_sequence.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lokr::lock {
namespace {

TEST(DividerSequence, MashKeepsTheRatiosRunningErrorBoundedByItsOrder) {
  const double fraction = 0.3141592;  // of 2^24, rounded
  const double realised = std::round(fraction * (1 << 24)) / (1 << 24);
  for (int order = 1; order <= 4; ++order) {
    SCOPED_TRACE(order);
    DividerSequence divider(40 + fraction, order);
    EXPECT_EQ(divider.MeanRatio(), 40 + realised);
    const double span = std::ldexp(1.0, order - 1);
    double sum = 0, worst = 0;
    for (int k = 0; k < 200000; ++k) {
      const double y = divider.Next() - 40;
      ASSERT_GE(y, 1 - span);
      ASSERT_LE(y, span);
      sum += y - realised;
      worst = std::fmax(worst, std::fabs(sum));
    }
    EXPECT_LE(worst, span);
  }
}

}  // namespace
}  // namespace lokr::lock
