// The open loop's logarithmic magnitude, which the crossover search follows, against the
// plain magnitude, also for time constants whose w T squared overflows a double.

#include "chargepump/open_loop.h"

#include <gtest/gtest.h>

#include <cmath>

#include "chargepump/impedance.h"
#include "chargepump/loop_parts.h"

namespace lokr::chargepump {
namespace {

TEST(ChargePumpOpenLoop, LogMagnitudeIsTheLogOfTheMagnitudeForEveryTimeConstantSize) {
  const LoopParts parts{5e-3, 105e6, 5800, 1e6};
  for (const double t2_s : {8.9e-6, 1e3, 1e150, 1e160, 1e200}) {
    SCOPED_TRACE(t2_s);
    FactoredImpedance z;
    z.A0 = 2.1e-9;
    z.T.T1 = 5.5e-7;
    z.T.T2 = t2_s;
    z.T.T3 = 3.3e-7;
    const OpenLoop g(parts, z);
    for (const double f_hz : {1e3, 6.06e4, 1e6}) {
      const double magnitude = g.Magnitude(f_hz);
      ASSERT_TRUE(std::isfinite(magnitude) && magnitude > 0);
      EXPECT_NEAR(g.LogMagnitude(f_hz), std::log(magnitude),
                  1e-12 * std::fabs(std::log(magnitude)) + 1e-12);
    }
  }
}

}  // namespace
}  // namespace lokr::chargepump
