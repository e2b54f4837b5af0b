#pragma once
// A loop family of the tests' own on the seam (loop/): the type-2 second-order loop
// G(s) = K (1 + s R C) / s^2, whose crossover, phase margin, closed loop and noise
// bandwidth have closed forms. Driving it through the analyses shows they hold no
// active-loop knowledge.

#include <array>
#include <cmath>
#include <complex>
#include <numbers>
#include <span>

#include "core/failure.h"
#include "loop/figure_evaluator.h"
#include "loop/loop_response.h"
#include "loop/noise_model.h"

namespace lokr::testing {

inline constexpr double kTwoPi = 2 * std::numbers::pi;

struct SecondOrderValues {
  double r_ohm, c_f;
  double k;  // rad^2/s^2: the loop gain of G = K (1 + s tau) / s^2
  double Tau() const { return r_ohm * c_f; }
  // |G(j w)| = 1: w^4 = K^2 (1 + w^2 tau^2).
  double CrossoverRadPerS() const {
    const double kt = k * Tau();
    return std::sqrt((kt * kt + std::sqrt(kt * kt * kt * kt + 4 * k * k)) / 2);
  }
  double CrossoverHz() const { return CrossoverRadPerS() / kTwoPi; }
  // arg G = -180 deg + atan(w tau).
  double PhaseMarginDeg() const {
    return std::atan(CrossoverRadPerS() * Tau()) * 180 / std::numbers::pi;
  }
  std::complex<double> G(double f_hz) const {
    const std::complex<double> s(0, kTwoPi * f_hz);
    return k * (1.0 + s * Tau()) / (s * s);
  }
};

inline constexpr std::array<loop::FigureInfo, 3> kSecondOrderFigures = {{
    {"crossover_hz", "Hz", "Crossover", loop::FigureRole::kCrossover},
    {"phase_margin_deg", "deg", "Phase margin", loop::FigureRole::kPhaseMargin},
    {"tau_s", "s", "Zero's time constant"},
}};

inline constexpr loop::NoiseSource kSecondOrderSources[] = {
    {"reference", loop::NoiseLevel::kReference, "", ""},
    {"vco", loop::NoiseLevel::kVco, "", ""},
    {"resistor", loop::NoiseLevel::kOwn, "circuit", "r"},
    {"amplifier", loop::NoiseLevel::kOwn, "circuit", "en"},
};

class SecondOrderLoop final : public loop::FigureEvaluator,
                              public loop::LoopResponse,
                              public loop::NoiseModel {
 public:
  // N and the comparison frequency FR (Hz) for the noise; a part at or above
  // `failing_r_ohm` makes an evaluation end in failure 11.
  explicit SecondOrderLoop(SecondOrderValues v, double n = 100, double fr_hz = 1e9,
                           double failing_r_ohm = INFINITY)
      : v_(v),
        n_(n),
        fr_hz_(fr_hz),
        failing_r_ohm_(failing_r_ohm),
        parts_{{{"R", loop::PartKind::kResistor, v.r_ohm},
                {"C", loop::PartKind::kCapacitor, v.c_f},
                {"K", loop::PartKind::kVcoGain, v.k}}} {}

  // The values an evaluation takes: each change's value * (1 + tolerance * deviation).
  static SecondOrderValues Changed(SecondOrderValues v, std::span<const loop::PartChange> c) {
    if (c.empty()) return v;
    const auto at = [&](int k) { return c[k].value * (1 + c[k].tolerance * c[k].deviation); };
    return {at(0), at(1), at(2)};
  }

  std::span<const loop::Part> Parts() const override { return parts_; }
  std::span<const loop::FigureInfo> Figures() const override { return kSecondOrderFigures; }
  int Evaluate(std::span<const loop::PartChange> changes,
               std::span<double> figures) const override {
    if (!changes.empty() && changes.size() != parts_.size()) return error::kIllegalFunctionCall;
    const SecondOrderValues v = Changed(v_, changes);
    if (v.r_ohm >= failing_r_ohm_) return error::kDivisionByZero;
    figures[0] = v.CrossoverHz();
    figures[1] = v.PhaseMarginDeg();
    figures[2] = v.Tau();
    return 0;
  }

  loop::Complex OpenLoop(double f_hz) const override { return v_.G(f_hz); }
  loop::Complex FilterImpedance(double f_hz) const override {
    return v_.r_ohm + 1.0 / (loop::Complex(0, kTwoPi * f_hz) * v_.c_f);
  }

  std::span<const loop::NoiseSource> NoiseSources() const override { return kSecondOrderSources; }
  double DividerRatio() const override { return n_; }
  double ComparisonHz() const override { return fr_hz_; }
  // The reference through N^2 |H|^2, the VCO through |E|^2; the resistor's 4kTR and the
  // amplifier's en^2 at the VCO's input, each to the output as (1 Hz / f)^2 |E|^2.
  void TransfersAt(double offset_hz, const loop::CircuitNoise& circuit, std::span<double> transfer,
                   std::span<double> filter_output_v2_hz) const override {
    const loop::Complex g = v_.G(offset_hz);
    const double h2 = std::norm(loop::ClosedLoopTransfer(g));
    const double e2 = std::norm(loop::ErrorTransfer(g));
    const double resistor = 4 * 1.380649e-23 * circuit.temperature_k * v_.r_ohm;
    const double amplifier = circuit.en_v_rt_hz * circuit.en_v_rt_hz;
    const double to_output = e2 / (offset_hz * offset_hz);
    const double transfers[] = {n_ * n_ * h2, e2, resistor * to_output, amplifier * to_output};
    const double volts[] = {0, 0, resistor, amplifier};
    for (std::size_t k = 0; k < 4; ++k) {
      transfer[k] = transfers[k];
      filter_output_v2_hz[k] = volts[k];
    }
  }

 private:
  SecondOrderValues v_;
  double n_, fr_hz_, failing_r_ohm_;
  std::array<loop::Part, 3> parts_;
};

// fn = 1 kHz, zeta = 0.7: K = wn^2, tau = 2 zeta / wn, R 10 kOhm.
inline SecondOrderValues ExampleSecondOrder() {
  const double wn = kTwoPi * 1000, zeta = 0.7;
  const double tau = 2 * zeta / wn;
  return {10e3, tau / 10e3, wn * wn};
}

}  // namespace lokr::testing
