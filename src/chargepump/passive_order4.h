#pragma once
// The passive fourth-order filter's components from A0..A3 and T2. Double precision.
//
// Seven parts meet five equations, so two are free. The rule: of all the positive parts
// that realise A0..A3 and T2, those with the largest C4, the capacitor at the VCO input
// (where the VCO's own input capacitance then matters least). It carries order 3's rule
// on: order 3's closed form is the realisation with the largest C3 (in its one-parameter
// family, dC3/dC1 = 0 gives exactly that C1, and there R3 C3 = R2 C1 C2/(C1 + C2)).
// A fixed ratio would not serve: for the published third-order targets with T43 0.4, no
// positive realisation has C4 = C3 (C3/C4 is at least 1.67 across the family) or R4 = R3
// (R3/R4 is at most 0.6), while the largest C4, 2.5 pF, always exists where any does.
//
// With C1 and C2 chosen, the rest follows in closed form (PassiveOrder4WithC1C2): the
// pump node's equations give the two-port beyond R3, whose admittance expands into R3,
// C3, R4 and C4. The largest C4 over (C1, C2) is a search in ln C1 and ln(C3 + C4): from
// order 3's parts for the poles T1 and T3 it looks in widening rings (a twentieth of a
// decade apart, out to a decade and a half) for positive parts, then climbs ln C4 by
// Newton steps with exact derivatives, damped while the Hessian is not negative definite.
// C4 must be at least a millionth of C3 + C4, so it is never the rounding of a difference.

#include <optional>

#include "chargepump/filter.h"
#include "chargepump/filter_coefficients.h"

namespace lokr::chargepump {

// The parts realising A and T2 with C1 and C2 (F) chosen, or none where a part would not
// be positive (or C4 would be under a millionth of C3 + C4).
std::optional<Components> PassiveOrder4WithC1C2(const Coefficients& A, double T2, double C1,
                                                double C2);

// The parts with the largest C4 for A and T2 (T1 and T3 of T seed the search). Throws
// InputError ("T43") where the search finds no positive parts.
Components PassiveOrder4LargestC4(const Coefficients& A, const TimeConstants& T);

}  // namespace lokr::chargepump
