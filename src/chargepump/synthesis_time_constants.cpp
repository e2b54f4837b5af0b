// Steps 1 to 3 of the synthesis: the time constants and the coefficients.

#include <cmath>
#include <numbers>

#include "chargepump/input_checks.h"
#include "chargepump/input_error.h"
#include "chargepump/root_search.h"
#include "chargepump/synthesis.h"

namespace lokr::chargepump {
namespace {

double Omega(double f_hz) { return 2 * std::numbers::pi * f_hz; }

bool HasT3(FilterKind kind) { return kind.order >= 3; }
bool HasT4(FilterKind kind) { return kind.order == 4; }

// wc T1 of order 2: the positive root of x^2 + (1 + gamma) tan(phi) x - gamma = 0.
double SecondOrderX(double gamma, double phi) {
  const double t = std::tan(phi);
  return (std::sqrt((1 + gamma) * (1 + gamma) * t * t + 4 * gamma) - (1 + gamma) * t) / 2;
}

}  // namespace

void CheckSynthesisTargets(FilterKind kind, const SynthesisTargets& targets) {
  CheckFilterKind(kind);
  RequirePositive("fc", targets.fc_hz);
  RequireAngleBetween0And90Deg("PM", targets.pm_deg);
  RequirePositive("gamma", targets.gamma);
  RequireFractionBelowOne("T31", targets.T31);
  RequireFractionBelowOne("T43", targets.T43);
  if (HasT3(kind) && targets.T31 == 0)
    throw InputError("T31", "must be greater than 0 for a " + FilterKindName(kind) + " filter");
  if (HasT4(kind) && targets.T43 == 0)
    throw InputError("T43", "must be greater than 0 for a " + FilterKindName(kind) + " filter");
}

TimeConstants SynthesizeTimeConstants(FilterKind kind, const SynthesisTargets& targets) {
  CheckSynthesisTargets(kind, targets);
  const double wc = Omega(targets.fc_hz);
  const double phi = targets.pm_deg * std::numbers::pi / 180;
  const double gamma = targets.gamma;
  const double x2 = SecondOrderX(gamma, phi);
  // An overflowed or vanished x would leave the root search below without a bracket.
  RequireRepresentable("gamma", x2, "wc T1 of the second-order synthesis");
  TimeConstants T;
  if (!HasT3(kind)) {
    T.T1 = x2 / wc;
    T.T2 = gamma / (wc * wc * T.T1);
    return T;
  }
  // In x = wc T1: wc T3 = r3 x, wc T4 = r4 x, wc T2 = gamma / (k x). Every term falls with
  // x, so the root is one; order 2's x is above it (the extra poles only take phase).
  const double r3 = targets.T31, r4 = HasT4(kind) ? targets.T31 * targets.T43 : 0;
  const double k = 1 + r3 + r4;
  const auto excess = [&](double x) {
    return std::atan(gamma / (k * x)) - std::atan(x) - std::atan(r3 * x) - std::atan(r4 * x) - phi;
  };
  double lo = x2 / 2;
  while (excess(lo) <= 0) lo /= 2;
  const double x = BracketedRoot(excess, lo, x2);
  T.T1 = x / wc;
  T.T3 = r3 * T.T1;
  T.T4 = r4 * T.T1;
  T.T2 = gamma / (wc * wc * (T.T1 + T.T3 + T.T4));
  return T;
}

Coefficients SynthesizeCoefficients(const LoopParts& parts, double fc_hz, const TimeConstants& T) {
  const double wc = Omega(fc_hz);
  const auto sq = [wc](double t) { return 1 + wc * wc * t * t; };
  const double A0 = parts.Kphi * parts.Kvco / (wc * wc * parts.N) *
                    std::sqrt(sq(T.T2) / (sq(T.T1) * sq(T.T3) * sq(T.T4)));
  return CoefficientsOfPoles(A0, T);
}

}  // namespace lokr::chargepump
