#pragma once
// Synthesis of a charge-pump loop's filter from the crossover and phase margin wanted, in
// double precision: the time constants, the coefficients A0..A3, then the components.
//
//   Order 2: T1 = (sqrt((1+gamma)^2 tan^2 phi + 4 gamma) - (1+gamma) tan phi) / (2 wc),
//            T2 = gamma / (wc^2 T1).
//   Orders 3 and 4: T3 = T31 T1, T4 = T43 T3, T2 = gamma / (wc^2 (T1 + T3 + T4)), and T1
//            the one root of atan(wc T2) - atan(wc T1) - atan(wc T3) - atan(wc T4) = phi.
//   A0 = Kphi Kvco / (wc^2 N) sqrt((1 + wc^2 T2^2) / ((1 + wc^2 T1^2)(1 + wc^2 T3^2)
//        (1 + wc^2 T4^2))), and A0 (1 + s T1)(1 + s T3)(1 + s T4) = A0 + A1 s + A2 s^2 + A3 s^3.
//
// Components: passive order 2: C1 = A0 T1/T2, C2 = A0 - C1, R2 = T2/C2. Passive order 3 in
// closed form (the realisation with the largest C3). Passive order 4: the realisation
// with the largest C4 (passive_order4.h). Active: the feedback network is order 2's, so
// C1, C2 and R2 are order 2's for A0, T1 and T2 (nothing is free at order 2); order 3's
// post-filter only fixes R3 C3 = T3, and the rule takes C3 = C1, R3 = T3/C1 (C3 then
// stays well above a VCO's input capacitance, and R3 comes out below R2, so its noise on
// the tuning line is no more than R2's). Every synthesis checks that its components
// realise A0..A3 and T2 to 1e-9 before returning them.

#include <vector>

#include "chargepump/filter.h"
#include "chargepump/filter_coefficients.h"
#include "chargepump/loop_parts.h"
#include "chargepump/loop_warnings.h"

namespace lokr::chargepump {

struct SynthesisTargets {
  double fc_hz = 0;   // crossover wanted, Hz
  double pm_deg = 0;  // phase margin wanted, deg, between 0 and 90
  double gamma = 1;   // places the zero T2
  double T31 = 0;     // T3 = T31 T1 (orders 3 and 4), at least 0 and below 1
  double T43 = 0;     // T4 = T43 T3 (order 4), at least 0 and below 1
};

// Throws InputError naming "fc", "PM", "gamma", "T31" or "T43"; a pole the kind has needs
// its ratio above 0 (T31 for order 3 and 4, T43 for order 4).
void CheckSynthesisTargets(FilterKind kind, const SynthesisTargets& targets);

// T1..T4 for the kind (0 where it has no such pole); targets checked.
TimeConstants SynthesizeTimeConstants(FilterKind kind, const SynthesisTargets& targets);

// A0..A3 that put |G| = 1 at fc_hz with the poles and zero of T.
Coefficients SynthesizeCoefficients(const LoopParts& parts, double fc_hz, const TimeConstants& T);

// The components by the rules above; throws InputError where none are positive.
Components SynthesizeComponents(FilterKind kind, const Coefficients& A, const TimeConstants& T);

struct Synthesis {
  Filter filter;
  TimeConstants T;
  Coefficients A;
  std::vector<Warning> warnings;  // fc above fpfd/10
};

// Everything above, inputs checked.
Synthesis Synthesize(const LoopParts& parts, FilterKind kind, const SynthesisTargets& targets);

}  // namespace lokr::chargepump
