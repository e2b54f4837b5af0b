#pragma once
// A figure as it is shown: the value scaled into its unit and the picture that carries the
// label and the unit. The unit is chosen on the unscaled value; a value equal to a
// threshold takes the larger unit. Scaled values are rounded to single precision.

#include "core/checked_math.h"

namespace lokr {

struct Shown {
  float value;
  const char* picture;
};

// v / divisor and v * factor, each stored in single precision.
inline float ScaledDown(float v, Real divisor) { return Store(Div(v, divisor)); }
inline float ScaledUp(float v, Real factor) { return Store(Real{v} * factor); }

// Picofarads: the factor 10^12 is the single-precision constant.
inline float Picofarads(float farads) { return ScaledUp(farads, Lit(1.0E12f)); }

}  // namespace lokr
