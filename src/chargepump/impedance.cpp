#include "chargepump/impedance.h"

#include <cmath>
#include <numbers>

namespace lokr::chargepump {
namespace {

using Complex = std::complex<double>;

double Omega(double f_hz) { return 2 * std::numbers::pi * f_hz; }

}  // namespace

FactoredImpedance FactorImpedance(const Filter& filter) {
  return {RealisedCoefficients(filter).A0, RealisedTimeConstants(filter)};
}

double ImpedanceMagnitude(const FactoredImpedance& z, double f_hz) {
  const double w = Omega(f_hz);
  const auto factor = [w](double T) { return std::hypot(1.0, w * T); };
  return factor(z.T.T2) / (w * z.A0 * factor(z.T.T1) * factor(z.T.T3) * factor(z.T.T4));
}

double ImpedancePhaseDeg(const FactoredImpedance& z, double f_hz) {
  const double w = Omega(f_hz);
  const double rad =
      std::atan(w * z.T.T2) - std::atan(w * z.T.T1) - std::atan(w * z.T.T3) - std::atan(w * z.T.T4);
  return rad * 180 / std::numbers::pi - 90;
}

Complex LadderImpedance(const Filter& filter, double f_hz) {
  CheckFilter(filter);
  const Components& c = filter.parts;
  const Complex s(0, Omega(f_hz));
  // The feedback network (active) or the pump node's own shunt (passive): C1 beside R2 + C2.
  const Complex y_pump = s * c.C1 + 1.0 / (c.R2 + 1.0 / (s * c.C2));
  if (filter.kind.order == 2) return 1.0 / y_pump;
  if (filter.kind.form == FilterForm::kActive) return 1.0 / y_pump / (1.0 + s * c.R3 * c.C3);
  // Passive ladder from the VCO end: the admittance each node sees onwards, and the
  // voltage ratio across each series resistor.
  Complex y_on = s * c.C3;  // at the C3 node, onwards
  Complex v_ratio = 1.0;    // V(VCO input) / V(C3 node)
  if (filter.kind.order == 4) {
    const Complex y4 = s * c.C4;
    v_ratio = 1.0 / (1.0 + c.R4 * y4);
    y_on += y4 / (1.0 + c.R4 * y4);
  }
  const Complex y_branch3 = y_on / (1.0 + c.R3 * y_on);  // R3 and all beyond it
  const Complex v3_over_v1 = 1.0 / (1.0 + c.R3 * y_on);
  return v_ratio * v3_over_v1 / (y_pump + y_branch3);
}

}  // namespace lokr::chargepump
