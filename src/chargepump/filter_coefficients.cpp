#include "chargepump/filter_coefficients.h"

#include "chargepump/pole_roots.h"

namespace lokr::chargepump {
namespace {

Coefficients PassiveCoefficients(int order, const Components& c) {
  const double T2 = c.R2 * c.C2;
  switch (order) {
    case 2:
      return {c.C1 + c.C2, c.C1 * c.C2 * c.R2, 0, 0};
    case 3:
      return {c.C1 + c.C2 + c.C3, T2 * (c.C1 + c.C3) + c.C3 * c.R3 * (c.C1 + c.C2),
              c.C1 * T2 * c.C3 * c.R3, 0};
    default:
      return {c.C1 + c.C2 + c.C3 + c.C4,
              T2 * (c.C1 + c.C3 + c.C4) + c.R3 * (c.C1 + c.C2) * (c.C3 + c.C4) +
                  c.C4 * c.R4 * (c.C1 + c.C2 + c.C3),
              c.C1 * T2 * c.R3 * (c.C3 + c.C4) +
                  c.C4 * c.R4 * (c.C2 * c.C3 * c.R3 + c.C1 * c.C3 * c.R3 + c.C1 * T2 + c.C3 * T2),
              c.C1 * T2 * c.C3 * c.C4 * c.R3 * c.R4};
  }
}

// The active forms in their own factors: the feedback network's pole and the post-filter's.
TimeConstants ActiveTimeConstants(int order, const Components& c) {
  TimeConstants T;
  T.T2 = c.R2 * c.C2;
  T.T1 = c.R2 * c.C1 * c.C2 / (c.C1 + c.C2);
  if (order == 3) T.T3 = c.R3 * c.C3;
  return T;
}

}  // namespace

Coefficients RealisedCoefficients(const Filter& filter) {
  CheckFilter(filter);
  const Components& c = filter.parts;
  if (filter.kind.form == FilterForm::kPassive) return PassiveCoefficients(filter.kind.order, c);
  return CoefficientsOfPoles(c.C1 + c.C2, ActiveTimeConstants(filter.kind.order, c));
}

TimeConstants RealisedTimeConstants(const Filter& filter) {
  CheckFilter(filter);
  const Components& c = filter.parts;
  if (filter.kind.form == FilterForm::kActive) return ActiveTimeConstants(filter.kind.order, c);
  TimeConstants T = PolesOfCoefficients(PassiveCoefficients(filter.kind.order, c));
  T.T2 = c.R2 * c.C2;
  return T;
}

Coefficients CoefficientsOfPoles(double A0, const TimeConstants& T) {
  return {A0, A0 * (T.T1 + T.T3 + T.T4), A0 * (T.T1 * T.T3 + T.T1 * T.T4 + T.T3 * T.T4),
          A0 * T.T1 * T.T3 * T.T4};
}

}  // namespace lokr::chargepump
