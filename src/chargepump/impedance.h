#pragma once
// The filter's transimpedance in factors, Z(s) = (1 + s T2) / (s A0 (1 + s T1)(1 + s T3)
// (1 + s T4)), s = j 2 pi f: its magnitude and its phase followed continuously (a sum of
// arctangents, -90 deg far below every corner). Double precision.

#include <complex>

#include "chargepump/filter.h"
#include "chargepump/filter_coefficients.h"

namespace lokr::chargepump {

struct FactoredImpedance {
  double A0 = 0;  // F
  TimeConstants T;
};

// The factors the filter's components realise (checked with CheckFilter).
FactoredImpedance FactorImpedance(const Filter& filter);

// |Z| in ohms at f_hz > 0.
double ImpedanceMagnitude(const FactoredImpedance& z, double f_hz);

// arg Z in degrees, followed: -90 + atan(w T2) - atan(w T1) - atan(w T3) - atan(w T4).
double ImpedancePhaseDeg(const FactoredImpedance& z, double f_hz);

// Z straight from the circuit's node equations (not the factors), for checking them.
std::complex<double> LadderImpedance(const Filter& filter, double f_hz);

}  // namespace lokr::chargepump
