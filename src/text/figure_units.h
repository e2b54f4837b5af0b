#pragma once
// The unit a figure is shown in and the picture that carries it. The results page, the
// printed report and the change-values screen each show frequencies, times, resistances,
// capacitances and ratios; their scales are kept here side by side, as tables.

#include <span>
#include <string>

#include "core/checked_math.h"

namespace lokr {

// One unit of a scale: the smallest value it takes, how the value is brought into it
// (each result stored in single precision) and the picture.
struct UnitStep {
  enum Scaling { kAsIs, kDivide, kMultiply };
  float at_least;
  Scaling scaling;
  Real factor;
  const char* picture;
  Real offset = 0;  // added after multiplying
};

// Steps from the largest unit down; a value below every step takes the last. The unit is
// chosen on the value itself, or, with a unit factor, on the value times that factor
// stored in single precision (capacitances are chosen in picofarads).
struct UnitScale {
  std::span<const UnitStep> steps;
  Real unit_factor = 1;
};

// A figure as it is shown: the value scaled into its unit and the picture for it.
struct Shown {
  float value;
  const char* picture;
};

Shown ShowIn(const UnitScale& scale, float value);
// The figure formatted by its picture.
std::string FigureText(const UnitScale& scale, float value);

namespace units {
// Shared by the results page and the report; capacitances and resistances also by the
// component screen.
extern const UnitScale kFrequency;     // Hz
extern const UnitScale kCorner;        // Hz; four decimals in the hertz range
extern const UnitScale kLockInTime;    // s
extern const UnitScale kTimeConstant;  // s, T2 and T3: milliseconds however large
extern const UnitScale kCapacitance;   // F
extern const UnitScale kPicofarads;    // the capacitance scale for a value already in pF
extern const UnitScale kResistance;    // Ohms; the results page has pictures of its own

namespace page {
extern const UnitScale kPullInTime;  // s
extern const UnitScale kT1;          // s
extern const UnitScale kResistance;  // Ohms
extern const UnitScale kRatio;
}  // namespace page

namespace report {
extern const UnitScale kPullInTime;  // s
extern const UnitScale kT1;          // s
extern const UnitScale kRatio;
// KV (rad/s/V) in Hz/V, the unit chosen on the value in rad/s/V.
std::string TuningText(double kv, double pi);
}  // namespace report

// The change-values screen: both pictures of a figure have one width, so a redraw
// overwrites the whole previous value.
namespace change {
extern const UnitScale kFrequency;  // Hz
extern const UnitScale kRatio;
extern const UnitScale kR1;  // Ohms; megohms above
extern const UnitScale kR2;  // Ohms; kilohms above
extern const UnitScale kC1;  // F
extern const UnitScale kC2;  // F
// KV (rad/s/V) in Hz/V, the unit chosen on the value in Hz/V.
std::string TuningText(double kv, double pi);
}  // namespace change

// The standard-value candidates: series values in three significant digits and an SI
// prefix, so a row holds three parts and two figures.
namespace part {
extern const UnitScale kResistance;   // Ohms
extern const UnitScale kCapacitance;  // F
}  // namespace part
}  // namespace units

}  // namespace lokr
