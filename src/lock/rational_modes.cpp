#include "lock/rational_modes.h"

#include <array>
#include <cmath>
#include <numbers>

namespace lokr::lock {

namespace {

Complex Evaluate(const std::vector<double>& c, Complex s) {
  Complex v = 0;
  for (size_t k = c.size(); k-- > 0;) v = v * s + c[k];
  return v;
}

Complex Derivative(const std::vector<double>& c, Complex s) {
  Complex v = 0;
  for (size_t k = c.size(); k-- > 1;) v = v * s + c[k] * static_cast<double>(k);
  return v;
}

constexpr int kTerms = 11;

constexpr std::array<double, kTerms + 2> InverseFactorials() {
  std::array<double, kTerms + 2> f{};
  f[0] = 1;
  for (int k = 1; k < kTerms + 2; ++k) f[k] = f[k - 1] / k;
  return f;
}

constexpr std::array<double, kTerms + 2> kInverseFactorial = InverseFactorials();

// phi1 = (e^x - 1)/x and phi2 = (e^x - 1 - x)/x^2, by their series near 0 (terms to x^10
// for |x| below 0.1), as modal_filter.cpp takes them.
void Phi(Complex x, Complex& phi1, Complex& phi2) {
  if (std::abs(x) < 0.1) {
    phi1 = phi2 = 0;
    for (int k = kTerms - 1; k >= 0; --k) {
      phi1 = phi1 * x + kInverseFactorial[k + 1];
      phi2 = phi2 * x + kInverseFactorial[k + 2];
    }
    return;
  }
  const Complex em1 = std::exp(x) - 1.0;
  phi1 = em1 / x;
  phi2 = (em1 - x) / (x * x);
}

}  // namespace

std::vector<Complex> PolynomialRoots(const std::vector<double>& c) {
  const int n = static_cast<int>(c.size()) - 1;
  std::vector<Complex> z(n);
  // Start on a circle of the roots' size, turned off the axes.
  double radius = 0;
  for (int k = 0; k < n; ++k)
    radius = std::fmax(radius, std::pow(std::fabs(c[k] / c[n]), 1.0 / (n - k)));
  for (int k = 0; k < n; ++k)
    z[k] = std::polar(radius, 2 * std::numbers::pi * (k + 0.25) / n + 0.4);
  for (int iteration = 0; iteration < 500; ++iteration) {
    double largest = 0;
    for (int k = 0; k < n; ++k) {
      const Complex ratio = Evaluate(c, z[k]) / Derivative(c, z[k]);
      Complex others = 0;
      for (int j = 0; j < n; ++j)
        if (j != k) others += 1.0 / (z[k] - z[j]);
      const Complex step = ratio / (1.0 - ratio * others);
      z[k] -= step;
      largest = std::fmax(largest, std::abs(step) / std::fmax(std::abs(z[k]), 1e-300));
    }
    if (largest < 1e-15) break;
  }
  // A root within rounding of the real axis is real.
  for (Complex& root : z)
    if (std::fabs(root.imag()) < 1e-12 * std::abs(root)) root = root.real();
  return z;
}

RationalModes ModesOf(const std::vector<double>& num, const std::vector<double>& den) {
  RationalModes m;
  m.p = PolynomialRoots(den);
  for (size_t k = 0; k < m.p.size(); ++k)
    for (size_t j = 0; j < k; ++j)
      if (std::abs(m.p[k] - m.p[j]) < 1e-5 * std::abs(m.p[k])) m.p[k] *= 1 + 1e-5;
  for (const Complex& p : m.p) {
    // r = num(p) / den'(p), den' of the polynomial with the poles found.
    Complex others = den.back();
    for (const Complex& q : m.p)
      if (&q != &p) others *= p - q;
    m.r.push_back(Evaluate(num, p) / others);
  }
  return m;
}

double ModesOutput(const RationalModes& m, const std::vector<Complex>& z) {
  Complex y = 0;
  for (size_t k = 0; k < z.size(); ++k) y += m.r[k] * z[k];
  return y.real();
}

void AdvanceModes(const RationalModes& m, const std::vector<Complex>& z, double u, double h,
                  ModesAdvance& out) {
  out.z.resize(z.size());
  Complex integral = 0;
  for (size_t k = 0; k < z.size(); ++k) {
    Complex phi1, phi2;
    Phi(m.p[k] * h, phi1, phi2);
    out.z[k] = z[k] + (m.p[k] * z[k] + u) * h * phi1;
    integral += m.r[k] * (z[k] * h * phi1 + u * h * h * phi2);
  }
  out.y_integral = integral.real();
}

}  // namespace lokr::lock
