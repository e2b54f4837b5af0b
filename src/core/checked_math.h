#pragma once
// Arithmetic in the program's number conventions: formulas are evaluated in long double
// (80-bit on x86) and rounded to float where a value is stored. Every fault raises its
// numbered failure instead of producing inf or NaN: overflow 6, division by zero 11,
// a function outside its domain 5.

#include <cfloat>
#include <cmath>

#include "core/failure.h"

namespace lokr {

using Real = long double;

// A decimal constant inside a formula: the nearest float, widened.
constexpr Real Lit(float f) { return static_cast<Real>(f); }

inline Real Checked(Real v) {
  if (std::isnan(v)) Fail(error::kIllegalFunctionCall);
  if (std::isinf(v)) Fail(error::kOverflow);
  return v;
}

// Rounds to float, as when a value is stored in a field or a named intermediate.
inline float Store(Real v) {
  Checked(v);
  const float f = static_cast<float>(v);
  if (std::isinf(f)) Fail(error::kOverflow);
  return f;
}

inline Real Div(Real a, Real b) {
  if (b == 0) Fail(error::kDivisionByZero);
  return Checked(a / b);
}

inline Real Sqrt(Real v) {
  if (v < 0 || std::isnan(v)) Fail(error::kIllegalFunctionCall);
  return Checked(std::sqrt(v));
}

inline Real Log(Real v) {
  if (!(v > 0)) Fail(error::kIllegalFunctionCall);
  return Checked(std::log(v));
}

inline Real Exp(Real v) { return Checked(std::exp(Checked(v))); }
inline Real Atn(Real v) { return Checked(std::atan(Checked(v))); }
inline Real Sin(Real v) { return Checked(std::sin(Checked(v))); }
inline Real Cos(Real v) { return Checked(std::cos(Checked(v))); }
inline Real Tan(Real v) { return Checked(std::tan(Checked(v))); }

// Products and sums that may overflow are checked where they are stored (Store) or
// passed on (Checked); a multiplication alone never faults in long double range.
inline Real Mul(Real a, Real b) { return Checked(a * b); }

}  // namespace lokr
