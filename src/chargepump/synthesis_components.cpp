// Step 4 of the synthesis: the components, and the whole synthesis.

#include <cmath>
#include <string>

#include "chargepump/input_checks.h"
#include "chargepump/input_error.h"
#include "chargepump/passive_order4.h"
#include "chargepump/synthesis.h"

namespace lokr::chargepump {
namespace {

Components SecondOrder(double A0, double T1, double T2) {
  Components c;
  c.C1 = A0 * T1 / T2;
  c.C2 = A0 - c.C1;
  c.R2 = T2 / c.C2;
  return c;
}

Components PassiveThirdOrder(const Coefficients& A, double T2) {
  Components c;
  c.C1 = A.A2 / (T2 * T2) * (1 + std::sqrt(1 + T2 / A.A2 * (T2 * A.A0 - A.A1)));
  c.C3 = (-T2 * T2 * c.C1 * c.C1 + T2 * A.A1 * c.C1 - A.A2 * A.A0) / (T2 * T2 * c.C1 - A.A2);
  c.C2 = A.A0 - c.C1 - c.C3;
  c.R2 = T2 / c.C2;
  c.R3 = A.A2 / (c.C1 * c.C3 * T2);
  return c;
}

Components ActiveThirdOrder(double A0, const TimeConstants& T) {
  Components c = SecondOrder(A0, T.T1, T.T2);
  c.C3 = c.C1;
  c.R3 = T.T3 / c.C3;
  return c;
}

bool Near(double realised, double wanted) {
  return std::abs(realised - wanted) <= 1e-9 * std::abs(wanted);
}

// The components are positive and realise A0..A3 and T2 to 1e-9.
bool Realises(FilterKind kind, const Components& c, const Coefficients& A, double T2) {
  const Filter filter{kind, c};
  try {
    const Coefficients r = RealisedCoefficients(filter);
    return Near(r.A0, A.A0) && Near(r.A1, A.A1) && Near(r.A2, A.A2) && Near(r.A3, A.A3) &&
           Near(c.R2 * c.C2, T2);
  } catch (const InputError&) {
    return false;  // a part not positive or not finite
  }
}

}  // namespace

Components SynthesizeComponents(FilterKind kind, const Coefficients& A, const TimeConstants& T) {
  CheckFilterKind(kind);
  Components c;
  if (kind.order == 2) {
    c = SecondOrder(A.A0, T.T1, T.T2);
  } else if (kind.form == FilterForm::kActive) {
    c = ActiveThirdOrder(A.A0, T);
  } else if (kind.order == 3) {
    c = PassiveThirdOrder(A, T.T2);
  } else {
    c = PassiveOrder4LargestC4(A, T);
  }
  if (!Realises(kind, c, A, T.T2)) {
    if (!std::isfinite(c.C1 + c.C2 + c.C3 + c.C4 + c.R2 + c.R3 + c.R4) || !(A.A0 > 0))
      throw InputError("fc",
                       "the components for these targets and loop parts fall outside "
                       "double precision");
    const bool fourth = kind.order == 4;
    throw InputError(fourth ? "T43" : "T31", "no positive " + FilterKindName(kind) +
                                                 " components found for these targets; " +
                                                 (fourth ? "lower T43 or T31" : "lower T31"));
  }
  return c;
}

Synthesis Synthesize(const LoopParts& parts, FilterKind kind, const SynthesisTargets& targets) {
  CheckLoopParts(parts);
  Synthesis s;
  s.T = SynthesizeTimeConstants(kind, targets);
  RequireRepresentable("fc", s.T.T1, "the pole T1");
  RequireRepresentable("fc", s.T.T2, "the zero T2");
  if (kind.order >= 3) RequireRepresentable("T31", s.T.T3, "the pole T3 = T31 T1");
  if (kind.order == 4) RequireRepresentable("T43", s.T.T4, "the pole T4 = T43 T3");
  s.A = SynthesizeCoefficients(parts, targets.fc_hz, s.T);
  RequireRepresentable("Kphi", s.A.A0, "A0 (from Kphi Kvco / (wc^2 N))");
  s.filter = {kind, SynthesizeComponents(kind, s.A, s.T)};
  if (CrossoverAboveTenthOfFpfd(targets.fc_hz, parts.fpfd))
    s.warnings.push_back(CrossoverAboveTenthOfFpfdWarning(targets.fc_hz, parts.fpfd));
  return s;
}

}  // namespace lokr::chargepump
