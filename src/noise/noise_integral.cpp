#include "noise/noise_integral.h"

#include <cmath>

namespace lokr::noise {

double PowerLawSegmentIntegral(double a, double l_a, double b, double l_b) {
  if (!(l_a > 0 && l_b > 0)) return 0.5 * (l_a + l_b) * (b - a);
  // L = l_a * (f/a)^p; the integral is l_a * a * ((b/a)^(p+1) - 1)/(p + 1). Written as
  // l_a * a * ln(r) * expm1(x)/x with x = (p + 1)*ln(r), it stays exact through p = -1.
  const double log_r = std::log(b / a);
  const double p = std::log(l_b / l_a) / log_r;
  const double x = (p + 1) * log_r;
  const double factor = std::abs(x) < 1e-12 ? 1 + x / 2 : std::expm1(x) / x;
  return l_a * a * log_r * factor;
}

double IntegrateCurve(std::span<const double> f, std::span<const double> l) {
  double sum = 0;
  for (size_t i = 1; i < f.size() && i < l.size(); ++i)
    sum += PowerLawSegmentIntegral(f[i - 1], l[i - 1], f[i], l[i]);
  return sum;
}

}  // namespace lokr::noise
