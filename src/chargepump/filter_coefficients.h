#pragma once
// What a filter realises: Z(s) = (1 + s T2) / (s (A3 s^3 + A2 s^2 + A1 s + A0)), the
// denominator also written A0 (1 + s T1)(1 + s T3)(1 + s T4). Double precision.
//
// Passive: A0 = C1+C2(+C3+C4), T2 = R2 C2 and A1..A3 from the ladder. Active: the
// second-order feedback network's A0 = C1+C2 and T1 = R2 C1 C2/(C1+C2), with T3 = R3 C3 of
// the post-filter (order 3). Orders below 4 leave the higher coefficients and time
// constants 0.

#include "chargepump/filter.h"

namespace lokr::chargepump {

struct Coefficients {
  double A0 = 0;  // F
  double A1 = 0;  // F s
  double A2 = 0;  // F s^2
  double A3 = 0;  // F s^3
};

// Time constants in s: the zero T2 and the poles, 0 where absent. A passive ladder's
// poles are numbered by size, T1 >= T3 >= T4; an active form's are its sections' own (T1
// the feedback network's, T3 the post-filter's R3 C3), whichever is larger.
struct TimeConstants {
  double T1 = 0, T2 = 0, T3 = 0, T4 = 0;
};

// A0..A3 of the filter's components (checked with CheckFilter).
Coefficients RealisedCoefficients(const Filter& filter);

// T2 and the poles of the filter's components (checked with CheckFilter); the passive
// poles are the roots of the denominator, which are real for an RC ladder.
TimeConstants RealisedTimeConstants(const Filter& filter);

// A0 (1 + s T1)(1 + s T3)(1 + s T4) expanded.
Coefficients CoefficientsOfPoles(double A0, const TimeConstants& T);

}  // namespace lokr::chargepump
