#include "chargepump/pole_roots.h"

#include <algorithm>
#include <cmath>

namespace lokr::chargepump {
namespace {

// t^2 - b t + c = 0 with b, c >= 0: the larger root without cancellation, the other from
// the product.
void QuadraticRoots(double b, double c, double& larger, double& smaller) {
  const double disc = std::max(0.0, b * b - 4 * c);
  larger = 0.5 * (b + std::sqrt(disc));
  smaller = larger > 0 ? c / larger : 0;
}

// The largest root of t^3 - b t^2 + c t - d, all roots real and positive: Newton from b
// (their sum, so above every root) falls monotonically onto it; it stops where a step no
// longer lowers the iterate, which is the root to the last bits.
double LargestCubicRoot(double b, double c, double d) {
  double t = b;
  for (int i = 0; i < 200; ++i) {
    const double p = ((t - b) * t + c) * t - d;
    const double dp = (3 * t - 2 * b) * t + c;
    if (!(dp > 0)) break;
    const double next = t - p / dp;
    if (!(next < t)) break;
    t = next;
  }
  return t;
}

}  // namespace

TimeConstants PolesOfCoefficients(const Coefficients& A) {
  TimeConstants T;
  const double b = A.A1 / A.A0, c = A.A2 / A.A0, d = A.A3 / A.A0;
  if (A.A3 != 0) {
    T.T1 = LargestCubicRoot(b, c, d);
    // The other two: t^2 - s t + d/T1 with their sum s = (c - d/T1)/T1, which cancels
    // far less than b - T1 where T1 is much the largest.
    const double product = d / T.T1;
    QuadraticRoots(std::max(0.0, (c - product) / T.T1), product, T.T3, T.T4);
  } else if (A.A2 != 0) {
    QuadraticRoots(b, c, T.T1, T.T3);
  } else {
    T.T1 = b;
  }
  return T;
}

}  // namespace lokr::chargepump
