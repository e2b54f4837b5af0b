#pragma once
// The active-integrator loop's response and noise sources on the seam the analyses take
// (loop/loop_response.h, loop/noise_model.h), from its circuit model in double precision.
//
//   const ActiveCircuit loop(ds);
//   noise::PhaseNoiseResult r = noise::AnalyzePhaseNoise(loop, inputs);

#include <span>

#include "engine/circuit_model.h"
#include "engine/design_state.h"
#include "loop/loop_response.h"
#include "loop/noise_model.h"

namespace lokr {

class ActiveCircuit final : public loop::LoopResponse, public loop::NoiseModel {
 public:
  // Raises the circuit model's failures (5, 11) for a design it cannot evaluate.
  explicit ActiveCircuit(const DesignState& ds);

  const CircuitModel& model() const { return model_; }

  loop::Complex OpenLoop(double f_hz) const override;
  // C1 in series with R2 || C2: the feedback network of the integrator.
  loop::Complex FilterImpedance(double f_hz) const override;

  // The reference and the detector floor through N^2 |H|^2, the VCO through |E|^2, and
  // the filter's four terms (R1, R2, en, in: the group "filter") through the VCO.
  std::span<const loop::NoiseSource> NoiseSources() const override;
  double DividerRatio() const override { return model_.N(); }
  double ComparisonHz() const override { return model_.FR(); }
  void TransfersAt(double offset_hz, const loop::CircuitNoise& circuit, std::span<double> transfer,
                   std::span<double> filter_output_v2_hz) const override;

 private:
  CircuitModel model_;
};

}  // namespace lokr
