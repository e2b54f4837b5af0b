#pragma once
// A strictly proper transfer function num(s)/den(s) of real coefficients in partial
// fractions over its poles, real or complex: sum r_k / (s - p_k). Each pole is one complex
// state z_k' = p_k z_k + u; the output is the real part of sum r_k z_k. Over an interval of
// constant input every state and the output's integral advance in closed form, as in
// modal_filter.h. Double precision; poles by Aberth's iteration to full precision, nearly
// coincident ones moved a part in 1e5 apart.

#include <complex>
#include <vector>

namespace lokr::lock {

using Complex = std::complex<double>;

struct RationalModes {
  std::vector<Complex> p, r;
};

// Coefficients lowest power first; den of degree 1 to 6 above num's, no pole at 0.
RationalModes ModesOf(const std::vector<double>& num, const std::vector<double>& den);

// The roots of a polynomial of degree 1 to 6 (lowest power first).
std::vector<Complex> PolynomialRoots(const std::vector<double>& coefficients);

struct ModesAdvance {
  std::vector<Complex> z;
  double y_integral;
};

double ModesOutput(const RationalModes& m, const std::vector<Complex>& z);
void AdvanceModes(const RationalModes& m, const std::vector<Complex>& z, double u, double h,
                  ModesAdvance& out);

}  // namespace lokr::lock
