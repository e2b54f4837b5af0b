#include "text/figure_units.h"

#include <limits>

#include "text/number_format.h"

namespace lokr {

namespace {

// The last step of a scale: every value below the steps before it.
constexpr float kBelow = -std::numeric_limits<float>::infinity();

using S = UnitStep;

float Scaled(const UnitStep& step, float v) {
  switch (step.scaling) {
    case S::kAsIs:
      return v;
    case S::kDivide:
      return Store(Div(v, step.factor));
    case S::kMultiply:
      break;
  }
  Real scaled = Real{v} * step.factor;
  if (step.offset != 0) scaled += step.offset;
  return Store(scaled);
}

// The picofarad factor is the single-precision constant 10^12.
constexpr Real kPicofaradsPerFarad = Lit(1.0E12f);

constexpr UnitStep kFrequencySteps[] = {
    {100000, S::kDivide, 1000000, "#####.### MHZ"},
    {kBelow, S::kAsIs, 1, "#####.###  HZ"},
};
constexpr UnitStep kCornerSteps[] = {
    {100000, S::kDivide, 1000000, "#####.### MHZ"},
    {kBelow, S::kAsIs, 1, "#####.#### HZ"},
};
constexpr UnitStep kLockInTimeSteps[] = {
    {1, S::kAsIs, 1, "#####.###  S"},
    {0.001f, S::kMultiply, 1000, "#####.### mS"},
    {kBelow, S::kMultiply, 1000000, "#####.### uS"},
};
// In picofarads.
constexpr UnitStep kCapacitanceSteps[] = {
    {10000, S::kDivide, 1000000, "#####.### uF"},
    {kBelow, S::kAsIs, 1, "#####.### pF"},
};

constexpr UnitStep kResistanceSteps[] = {
    {100000, S::kDivide, 1000000, "#####.### MOhms"},
    {kBelow, S::kAsIs, 1, "#####.###  Ohms"},
};

constexpr UnitStep kPagePullInTimeSteps[] = {
    {1000, S::kDivide, 1000, "#####.### KS"},
    {1, S::kAsIs, 1, "#####.###  S"},
    {0.001f, S::kMultiply, 1000, "#####.### mS"},
    {kBelow, S::kMultiply, 1000000, "#####.### uS"},
};
constexpr UnitStep kPageT1Steps[] = {
    {0.1f, S::kAsIs, 1, "#####.###  S"},
    {0.001f, S::kMultiply, 1000, "#####.### mS"},
    {kBelow, S::kMultiply, 1000000, "#####.### uS"},
};
// T2 and T3, on the page and in the report.
constexpr UnitStep kTimeConstantSteps[] = {
    {0.001f, S::kMultiply, 1000, "#####.### mS"},
    {kBelow, S::kMultiply, 1000000, "#####.### uS"},
};
constexpr UnitStep kPageResistanceSteps[] = {
    {100000, S::kDivide, 1000000, "#####.###MOhms"},
    {kBelow, S::kAsIs, 1, "#####.### Ohms"},
};
constexpr UnitStep kPageRatioSteps[] = {
    {100000, S::kDivide, 1000000, "#####.### M "},
    {kBelow, S::kAsIs, 1, "#####.###   "},
};

constexpr UnitStep kReportPullInTimeSteps[] = {
    {1000, S::kDivide, 1000, "#####.### KS"},
    {1, S::kAsIs, 1, "#####.### S"},
    {0.001f, S::kMultiply, 1000, "#####.### mS"},
    {kBelow, S::kMultiply, 1000000, "#####.### uS"},
};
constexpr UnitStep kReportT1Steps[] = {
    {0.001f, S::kMultiply, 1000, "#####.### mS "},
    {kBelow, S::kMultiply, 1000000, "#####.### uS"},
};
constexpr UnitStep kReportRatioSteps[] = {
    {100000, S::kDivide, 1000000, "#####.### M"},
    {kBelow, S::kAsIs, 1, "#####.###"},
};

constexpr UnitStep kChangeFrequencySteps[] = {
    {100000, S::kDivide, 1000000, "#####.### MHZ  "},
    {kBelow, S::kAsIs, 1, "#####.###  HZ  "},
};
constexpr UnitStep kChangeRatioSteps[] = {
    {100000, S::kDivide, 1000000, "#####.### M  "},
    {kBelow, S::kAsIs, 1, "#####.###    "},
};
constexpr UnitStep kChangeR1Steps[] = {
    {100000, S::kDivide, 1000000, "#####.### MOhms  "},
    {kBelow, S::kAsIs, 1, "#####.###  Ohms  "},
};
constexpr UnitStep kChangeR2Steps[] = {
    {100000, S::kDivide, 1000, "#####.### KOhms  "},
    {kBelow, S::kAsIs, 1, "#####.###  Ohms  "},
};
// Chosen on farads, from one nanofarad up in microfarads.
constexpr UnitStep kChangeC1Steps[] = {
    {1.0E-9f, S::kMultiply, 1000000, "#####.### uF     "},
    {kBelow, S::kMultiply, kPicofaradsPerFarad, "#####.### pF     "},
};
// C2's picofarads carry a small offset.
constexpr UnitStep kChangeC2Steps[] = {
    {1.0E-9f, S::kMultiply, 1000000, "#####.### uF     "},
    {kBelow, S::kMultiply, kPicofaradsPerFarad, "#####.### pF     ", Lit(0.0001f)},
};

constexpr UnitStep kPartResistanceSteps[] = {
    {1000000, S::kDivide, 1000000, "###.## MOhm"},
    {1000, S::kDivide, 1000, "###.## kOhm"},
    {kBelow, S::kAsIs, 1, "###.##  Ohm"},
};
constexpr UnitStep kPartCapacitanceSteps[] = {
    {1000000, S::kDivide, 1000000, "###.## uF"},
    {1000, S::kDivide, 1000, "###.## nF"},
    {kBelow, S::kAsIs, 1, "###.## pF"},
};

}  // namespace

Shown ShowIn(const UnitScale& scale, float value) {
  if (scale.unit_factor != 1) value = Store(Real{value} * scale.unit_factor);
  for (const UnitStep& step : scale.steps)
    if (value >= step.at_least) return {Scaled(step, value), step.picture};
  const UnitStep& last = scale.steps.back();  // a value no step takes (none is NaN)
  return {Scaled(last, value), last.picture};
}

std::string FigureText(const UnitScale& scale, float value) {
  const Shown shown = ShowIn(scale, value);
  return UsingFormat(shown.picture, shown.value);
}

namespace units {

const UnitScale kFrequency{kFrequencySteps};
const UnitScale kCorner{kCornerSteps};
const UnitScale kLockInTime{kLockInTimeSteps};
const UnitScale kTimeConstant{kTimeConstantSteps};
const UnitScale kCapacitance{kCapacitanceSteps, kPicofaradsPerFarad};
const UnitScale kPicofarads{kCapacitanceSteps};
const UnitScale kResistance{kResistanceSteps};

namespace page {
const UnitScale kPullInTime{kPagePullInTimeSteps};
const UnitScale kT1{kPageT1Steps};
const UnitScale kResistance{kPageResistanceSteps};
const UnitScale kRatio{kPageRatioSteps};
}  // namespace page

namespace report {
const UnitScale kPullInTime{kReportPullInTimeSteps};
const UnitScale kT1{kReportT1Steps};
const UnitScale kRatio{kReportRatioSteps};

// Formed and shown in double precision from the single-precision KV.
std::string TuningText(double kv, double pi) {
  if (kv >= 100000) return UsingFormatDouble("#####.### MHZ/V", kv / (2 * pi * 1000000));
  return UsingFormatDouble("#####.###  HZ/V", kv / (2 * pi));
}
}  // namespace report

namespace change {
const UnitScale kFrequency{kChangeFrequencySteps};
const UnitScale kRatio{kChangeRatioSteps};
const UnitScale kR1{kChangeR1Steps};
const UnitScale kR2{kChangeR2Steps};
const UnitScale kC1{kChangeC1Steps};
const UnitScale kC2{kChangeC2Steps};

// Formed and shown in double precision from the single-precision KV.
std::string TuningText(double kv, double pi) {
  const double hz = kv / (2 * pi);
  if (hz >= 100000) return UsingFormatDouble("#####.### MHZ/V ", hz / 1000000);
  return UsingFormatDouble("#####.###  HZ/V ", hz);
}
}  // namespace change

namespace part {
const UnitScale kResistance{kPartResistanceSteps};
const UnitScale kCapacitance{kPartCapacitanceSteps, kPicofaradsPerFarad};
}  // namespace part

}  // namespace units

}  // namespace lokr
