#pragma once
// A charge-pump filter's transimpedance solved as a cascade of chain matrices (shunt
// admittances, series resistors, the output left open), for tests that check the
// library's factored forms against the circuit itself; and the open loop it makes.

#include <complex>
#include <numbers>

#include "chargepump/filter.h"
#include "chargepump/loop_parts.h"

namespace lokr::chargepump {

namespace circuit {

using C = std::complex<double>;

struct Chain {
  C a = 1, b = 0, c = 0, d = 1;
  Chain Then(const Chain& n) const {
    return {a * n.a + b * n.c, a * n.b + b * n.d, c * n.a + d * n.c, c * n.b + d * n.d};
  }
};
inline Chain Shunt(C y) { return {1, 0, y, 1}; }
inline Chain Series(C z) { return {1, z, 0, 1}; }

}  // namespace circuit

// V(VCO input) / I(pump) with nothing drawn at the output: 1 / C of the chain.
inline std::complex<double> CircuitImpedance(const Filter& filter, double f_hz) {
  using namespace circuit;
  const Components& p = filter.parts;
  const C s(0, 2 * std::numbers::pi * f_hz);
  const C y_pump = s * p.C1 + 1.0 / (p.R2 + 1.0 / (s * p.C2));
  if (filter.kind.form == FilterForm::kActive) {
    // The op-amp holds its input at ground: the feedback network's impedance, then R3-C3.
    const C feedback = 1.0 / y_pump;
    return filter.kind.order == 2 ? feedback : feedback / (1.0 + s * p.R3 * p.C3);
  }
  Chain m = Shunt(y_pump);
  if (filter.kind.order >= 3) m = m.Then(Series(p.R3)).Then(Shunt(s * p.C3));
  if (filter.kind.order == 4) m = m.Then(Series(p.R4)).Then(Shunt(s * p.C4));
  return 1.0 / m.c;
}

// G = Kphi Kvco Z / (N s).
inline std::complex<double> CircuitOpenLoop(const LoopParts& parts, const Filter& filter,
                                            double f_hz) {
  const std::complex<double> s(0, 2 * std::numbers::pi * f_hz);
  return parts.Kphi * parts.Kvco * CircuitImpedance(filter, f_hz) / (parts.N * s);
}

}  // namespace lokr::chargepump
