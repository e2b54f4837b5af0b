#include "text/figure_units.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lokr {
namespace {

float JustBelow(float v) { return std::nextafter(v, 0.0f); }

// Each scale at the edge of a unit: the unit is chosen on the unscaled value, so a value
// just below an edge may round to the next unit's size in the smaller unit.
TEST(FigureUnits, UnitEdges) {
  const struct {
    const char* name;
    const UnitScale& scale;
    float value;
    const char* text;
  } cases[] = {
      {"lock-in at a millisecond", units::kLockInTime, 0.001f, "    1.000 mS"},
      {"lock-in below a millisecond", units::kLockInTime, JustBelow(0.001f), " 1000.000 uS"},
      {"lock-in below a second", units::kLockInTime, JustBelow(1), " 1000.000 mS"},
      {"page pull-in below 1000 s", units::page::kPullInTime, JustBelow(1000), " 1000.000  S"},
      {"report pull-in below 1000 s", units::report::kPullInTime, JustBelow(1000), " 1000.000 S"},
      {"page T1 below a tenth", units::page::kT1, JustBelow(0.1f), "  100.000 mS"},
      {"report T1 in seconds stays in ms", units::report::kT1, 2, " 2000.000 mS "},
      {"report T1 below a millisecond", units::report::kT1, JustBelow(0.001f), " 1000.000 uS"},
      {"page resistance below 100k", units::page::kResistance, JustBelow(100000), "99999.992 Ohms"},
      {"resistance at 100k", units::kResistance, 100000, "    0.100 MOhms"},
      {"report ratio below 100k", units::report::kRatio, JustBelow(100000), "99999.992"},
      // 1E-8 F is 10000 pF once stored in picofarads; the float just below it is not.
      {"capacitance at 10000 pF", units::kCapacitance, 1.0E-8f, "    0.010 uF"},
      {"capacitance below 10000 pF", units::kCapacitance, JustBelow(1.0E-8f), " 9999.999 pF"},
      {"change R2 in kilohms", units::change::kR2, 100000, "  100.000 KOhms  "},
      {"change R2 below 100k", units::change::kR2, JustBelow(100000), "99999.992  Ohms  "},
      {"change C1 below a nanofarad", units::change::kC1, JustBelow(1.0E-9f), " 1000.000 pF     "},
      {"change ratio below 100k", units::change::kRatio, JustBelow(100000), "99999.992    "},
  };
  for (const auto& c : cases) EXPECT_EQ(FigureText(c.scale, c.value), c.text) << c.name;
}

TEST(FigureUnits, ValueTooLargeForItsUnitRaisesOverflow) {
  try {
    FigureText(units::kTimeConstant, 1.0E37f);  // 1E40 ms is beyond single precision
    FAIL() << "no failure raised";
  } catch (const Failure& f) {
    EXPECT_EQ(f.number(), error::kOverflow);
  }
}

}  // namespace
}  // namespace lokr
