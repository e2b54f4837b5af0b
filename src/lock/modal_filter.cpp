#include "lock/modal_filter.h"

#include <cmath>
#include <utility>

namespace lokr::lock {

namespace {

constexpr double kPoleSeparation = 1e-5;

// The Taylor series of phi1 = sum x^k/(k+1)! and phi2 = sum x^k/(k+2)! where e^x - 1 - x
// would cancel: terms to x^10 keep them to a part in 1e17 for |x| below 0.1.
constexpr int kTerms = 11;

constexpr std::array<double, kTerms + 2> InverseFactorials() {
  std::array<double, kTerms + 2> f{};
  f[0] = 1;
  for (int k = 1; k < kTerms + 2; ++k) f[k] = f[k - 1] / k;
  return f;
}

constexpr std::array<double, kTerms + 2> kInverseFactorial = InverseFactorials();

// Fewer terms where |x| is smaller: the first left out, |x|^k/(k+1)!, stays below 1e-17.
int TermsFor(double x) {
  const double a = std::fabs(x);
  return a < 1e-3 ? 5 : a < 1e-2 ? 7 : kTerms;
}

PoleStep SmallPoleStep(double x) {
  double phi1 = 0, phi2 = 0;
  for (int k = TermsFor(x) - 1; k >= 0; --k) {
    phi1 = phi1 * x + kInverseFactorial[k + 1];
    phi2 = phi2 * x + kInverseFactorial[k + 2];
  }
  return {phi1, phi2};
}

}  // namespace

ModalFilter ModalFilterOf(const chargepump::FactoredImpedance& z) {
  ModalFilter f;
  f.r0 = 1 / z.A0;
  std::array<double, kMaxPoles> T{};
  for (const double t : {z.T.T1, z.T.T3, z.T.T4})
    if (t > 0) T[f.poles++] = t;
  // Largest first (an insertion sort of at most three).
  for (int k = 1; k < f.poles; ++k)
    for (int i = k; i > 0 && T[i] > T[i - 1]; --i) std::swap(T[i], T[i - 1]);
  for (int k = 1; k < f.poles; ++k)
    if (T[k] > T[k - 1] * (1 - kPoleSeparation)) T[k] = T[k - 1] * (1 - kPoleSeparation);
  for (int k = 0; k < f.poles; ++k) {
    const double p = -1 / T[k];
    double others = 1;
    for (int i = 0; i < f.poles; ++i)
      if (i != k) others *= 1 + p * T[i];
    f.p[k] = p;
    f.r[k] = (1 + p * z.T.T2) / (p * z.A0 * T[k] * others);
  }
  return f;
}

double Voltage(const ModalFilter& f, const FilterState& s) {
  double v = f.r0 * s.z0;
  for (int k = 0; k < f.poles; ++k) v += f.r[k] * s.z[k];
  return v;
}

FilterState RestingState(const ModalFilter& f, double v) {
  FilterState s;
  s.z0 = v / f.r0;
  return s;
}

PoleStep PoleStepOf(double p, double h) {
  const double x = p * h;
  if (std::fabs(x) < 0.1) return SmallPoleStep(x);
  const double em1 = std::expm1(x);
  return {em1 / x, (em1 - x) / (x * x)};
}

Advance AdvanceFilter(const ModalFilter& f, const FilterState& s, double i, double h) {
  Advance a;
  a.state.z0 = s.z0 + i * h;
  a.v_integral = f.r0 * (s.z0 * h + 0.5 * i * h * h);
  for (int k = 0; k < f.poles; ++k) {
    const PoleStep step = PoleStepOf(f.p[k], h);
    const double z = s.z[k];
    a.state.z[k] = z + (f.p[k] * z + i) * h * step.phi1;
    a.v_integral += f.r[k] * (z * h * step.phi1 + i * h * h * step.phi2);
  }
  return a;
}

double VoltageSlope(const ModalFilter& f, const FilterState& s, double i) {
  double slope = f.r0 * i;
  for (int k = 0; k < f.poles; ++k) slope += f.r[k] * (f.p[k] * s.z[k] + i);
  return slope;
}

}  // namespace lokr::lock
