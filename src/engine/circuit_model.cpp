#include "engine/circuit_model.h"

#include <cmath>

#include "core/failure.h"
#include "loop/loop_response.h"

namespace lokr {
namespace {

constexpr double kTwoPi = 2 * kPi;

// A value the model divides by: positive and finite, or the failure the engine would
// raise for it.
double Positive(float v) {
  if (std::isnan(v) || v < 0 || std::isinf(v)) Fail(error::kIllegalFunctionCall);
  if (v == 0) Fail(error::kDivisionByZero);
  return v;
}

}  // namespace

CircuitModel::CircuitModel(const DesignState& ds)
    : r1_(Positive(ds.R1)),
      c1_(Positive(ds.C1)),
      r2_(Positive(ds.R2)),
      t2_(Positive(ds.T2)),
      t3_(Positive(ds.T3)),
      k_(Positive(ds.K)),
      ko_(Positive(ds.KO)),
      to_(1 / (kTwoPi * Positive(ds.BO))),
      tv_(1 / (kTwoPi * Positive(ds.BV))),
      kv_(Positive(ds.KV)),
      n_(Positive(ds.N)),
      fr_(Positive(ds.FR)) {}

CircuitPoint CircuitModel::At(double offset_hz) const {
  CircuitPoint p;
  p.offset_hz = offset_hz;
  p.s = Complex(0, kTwoPi * offset_hz);
  const Complex& s = p.s;
  p.Zf = (1.0 + s * (t2_ + t3_)) / (s * c1_ * (1.0 + s * t3_));
  const Complex zf_r1 = p.Zf / r1_;
  p.NG = 1.0 + zf_r1;
  const Complex a = ko_ / (1.0 + s * to_);
  p.Gamma = a / (a + p.NG);
  // The divider's attenuation, as the frequency model has it.
  const double ed = std::exp(-offset_hz * (n_ - 1) / (n_ * fr_));
  p.Vco = s * (1.0 + s * tv_);
  p.G = ed * k_ * zf_r1 * p.Gamma / p.Vco;
  p.E = loop::ErrorTransfer(p.G);
  p.H = p.G * p.E;
  return p;
}

}  // namespace lokr
