#include "chargepump/filter_noise.h"

#include <cmath>
#include <numbers>

namespace lokr::chargepump {
namespace {

using Complex = std::complex<double>;

// 1/z by its conjugate: the quotient of std::complex guards against overflow and nan at a
// cost these finite, well-scaled values need not pay.
Complex Reciprocal(Complex z) { return std::conj(z) / std::norm(z); }

// A resistor's noise voltage in series with it drives the loop it closes: the impedance
// to ground on its far side over that loop's whole impedance is its share at that node.
// Each node's impedance to ground is taken without the branch of the resistor in
// question: a ladder needs no more than that and the voltage ratios on to the VCO.
std::array<double, kMaxFilterNoiseTerms> PassiveGains(const Filter& filter, Complex s) {
  const Components& c = filter.parts;
  const int order = filter.kind.order;
  const Complex r2c2 = c.R2 + Reciprocal(s * c.C2);  // the branch of R2
  const Complex pump_without_r2_r3 = Reciprocal(s * c.C1 + Reciprocal(r2c2));
  std::array<double, kMaxFilterNoiseTerms> g{};
  if (order == 2) {
    // R2's source against C1: its share is C1's impedance over the loop's.
    g[0] = std::norm(Reciprocal(s * c.C1) * Reciprocal(Reciprocal(s * c.C1) + r2c2));
    return g;
  }
  // Node 3 onwards to ground (C3 and, at order 4, R4 + C4), and V(VCO) / V(node 3).
  const Complex c4 = order == 4 ? Reciprocal(s * c.C4) : Complex(0);
  const Complex node3_on =
      order == 4 ? Reciprocal(s * c.C3 + Reciprocal(c.R4 + c4)) : Reciprocal(s * c.C3);
  const Complex to_vco = order == 4 ? c4 * Reciprocal(c.R4 + c4) : Complex(1);
  // R2: its source against C1 beside R3 and all beyond it.
  const Complex pump_without_r2 = Reciprocal(s * c.C1 + Reciprocal(c.R3 + node3_on));
  const Complex pump_to_node3 = node3_on * Reciprocal(c.R3 + node3_on);
  g[0] = std::norm(pump_without_r2 * Reciprocal(pump_without_r2 + r2c2) * pump_to_node3 * to_vco);
  // R3: its source between the pump node's side and node 3's.
  g[1] = std::norm(node3_on * Reciprocal(pump_without_r2_r3 + c.R3 + node3_on) * to_vco);
  if (order == 4) {
    // R4: its source between node 3 (C3 beside R3 and the pump node) and C4.
    const Complex node3_without_r4 = Reciprocal(s * c.C3 + Reciprocal(c.R3 + pump_without_r2_r3));
    g[2] = std::norm(c4 * Reciprocal(node3_without_r4 + c.R4 + c4));
  }
  return g;
}

// The op-amp's feedback C1 beside R2 + C2 from its inverting input (held at ground) to its
// output, no current but the pump's into that input: R2's noise divides between the
// branches, en passes with a gain of 1 and in flows through the feedback.
std::array<double, kMaxFilterNoiseTerms> ActiveGains(const Filter& filter, Complex s) {
  const Components& c = filter.parts;
  const Complex y_r2c2 = Reciprocal(c.R2 + Reciprocal(s * c.C2));
  const Complex feedback = Reciprocal(s * c.C1 + y_r2c2);
  const double post = filter.kind.order == 3 ? 1 / std::norm(1.0 + s * c.R3 * c.C3) : 1;
  std::array<double, kMaxFilterNoiseTerms> g{};
  std::size_t k = 0;
  g[k++] = std::norm(y_r2c2 * feedback) * post;
  if (filter.kind.order == 3) g[k++] = post;
  g[k++] = post;
  g[k++] = std::norm(feedback) * post;
  return g;
}

}  // namespace

FilterNoiseTerms NoiseTermsOf(FilterKind kind) {
  FilterNoiseTerms t;
  t.term[t.count++] = FilterNoiseTerm::kR2;
  if (kind.order >= 3) t.term[t.count++] = FilterNoiseTerm::kR3;
  if (kind.order == 4) t.term[t.count++] = FilterNoiseTerm::kR4;
  if (kind.form == FilterForm::kActive) {
    t.term[t.count++] = FilterNoiseTerm::kEn;
    t.term[t.count++] = FilterNoiseTerm::kIn;
  }
  return t;
}

std::array<double, kMaxFilterNoiseTerms> FilterNoisePowerGains(const Filter& filter, double f_hz) {
  const Complex s(0, 2 * std::numbers::pi * f_hz);
  return filter.kind.form == FilterForm::kActive ? ActiveGains(filter, s) : PassiveGains(filter, s);
}

}  // namespace lokr::chargepump
