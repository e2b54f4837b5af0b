#pragma once
// The poles of A3 s^3 + A2 s^2 + A1 s + A0 as time constants: the T with
// A0 (1 + s T1)(1 + s T3)(1 + s T4) equal to it, i.e. the roots of
// A0 t^3 - A1 t^2 + A2 t - A3. An RC ladder's are real and positive; rounding that would
// make two close ones complex is taken as a double root. Double precision.

#include "chargepump/filter_coefficients.h"

namespace lokr::chargepump {

// T1 >= T3 >= T4, as many as the degree (the highest nonzero of A1..A3); T2 is left 0.
// A0 must be above 0.
TimeConstants PolesOfCoefficients(const Coefficients& A);

}  // namespace lokr::chargepump
