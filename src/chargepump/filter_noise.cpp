#include "chargepump/filter_noise.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace lokr::chargepump {
namespace {

using Complex = std::complex<double>;

// The passive ladder's nodes: the pump's, the one between R2 and C2, C3's and C4's.
enum Node { kPump, kR2C2, kC3, kC4, kNodes };

struct NodeEquations {
  Complex y[kNodes][kNodes] = {};
  int size = 0;

  void Shunt(int a, Complex admittance) { y[a][a] += admittance; }
  void Series(int a, int b, Complex admittance) {
    y[a][a] += admittance;
    y[b][b] += admittance;
    y[a][b] -= admittance;
    y[b][a] -= admittance;
  }
};

// The solution of Y z = e_out: Y is symmetric, so z[k] is the transimpedance from a
// current injected at node k to the output node's voltage.
std::array<Complex, kNodes> TransimpedancesTo(NodeEquations eq, int out) {
  std::array<Complex, kNodes> z{};
  z[out] = 1;
  const int n = eq.size;
  for (int col = 0; col < n; ++col) {
    int pivot = col;
    for (int r = col + 1; r < n; ++r)
      if (std::abs(eq.y[r][col]) > std::abs(eq.y[pivot][col])) pivot = r;
    std::swap(eq.y[col], eq.y[pivot]);
    std::swap(z[col], z[pivot]);
    for (int r = col + 1; r < n; ++r) {
      const Complex k = eq.y[r][col] / eq.y[col][col];
      for (int c = col; c < n; ++c) eq.y[r][c] -= k * eq.y[col][c];
      z[r] -= k * z[col];
    }
  }
  for (int r = n - 1; r >= 0; --r) {
    for (int c = r + 1; c < n; ++c) z[r] -= eq.y[r][c] * z[c];
    z[r] /= eq.y[r][r];
  }
  return z;
}

// A series resistor R from a to b with its noise voltage e is R beside a current e/R
// into a and out of b; its gain to the output is (z[a] - z[b]) / R.
double SeriesSourceGain(const std::array<Complex, kNodes>& z, int a, int b, double ohms) {
  return std::norm((z[a] - z[b]) / ohms);
}

std::array<double, kMaxFilterNoiseTerms> PassiveGains(const Filter& filter, Complex s) {
  const Components& c = filter.parts;
  const int order = filter.kind.order;
  NodeEquations eq;
  eq.size = order == 2 ? 2 : order == 3 ? 3 : 4;
  eq.Shunt(kPump, s * c.C1);
  eq.Series(kPump, kR2C2, 1 / c.R2);
  eq.Shunt(kR2C2, s * c.C2);
  if (order >= 3) {
    eq.Series(kPump, kC3, 1 / c.R3);
    eq.Shunt(kC3, s * c.C3);
  }
  if (order == 4) {
    eq.Series(kC3, kC4, 1 / c.R4);
    eq.Shunt(kC4, s * c.C4);
  }
  const int out = order == 2 ? kPump : order == 3 ? kC3 : kC4;
  const std::array<Complex, kNodes> z = TransimpedancesTo(eq, out);
  std::array<double, kMaxFilterNoiseTerms> g{};
  g[0] = SeriesSourceGain(z, kPump, kR2C2, c.R2);
  if (order >= 3) g[1] = SeriesSourceGain(z, kPump, kC3, c.R3);
  if (order == 4) g[2] = SeriesSourceGain(z, kC3, kC4, c.R4);
  return g;
}

// The op-amp's feedback C1 beside R2 + C2 from its inverting input (held at ground) to its
// output, no current but the pump's into that input: R2's noise divides between the
// branches, en passes with a gain of 1 and in flows through the feedback.
std::array<double, kMaxFilterNoiseTerms> ActiveGains(const Filter& filter, Complex s) {
  const Components& c = filter.parts;
  const Complex y_r2c2 = 1.0 / (c.R2 + 1.0 / (s * c.C2));
  const Complex feedback = 1.0 / (s * c.C1 + y_r2c2);
  const double post = filter.kind.order == 3 ? std::norm(1.0 / (1.0 + s * c.R3 * c.C3)) : 1;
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
