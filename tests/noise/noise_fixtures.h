#pragma once
// The sources the noise tests share: the entry screen's test values.

#include "engine/active_circuit.h"
#include "engine/design_state.h"
#include "noise/phase_noise.h"
#include "support/analysis_inputs.h"

namespace lokr::testing {

// VCO -100 dBc/Hz at 10 kHz, reference -150 dBc/Hz, floor -160 dBc/Hz, en 10 nV/sqrt(Hz),
// in 1 pA/sqrt(Hz), 300 K.
inline noise::NoiseSources TestValueSources() { return TestSources().sources; }

// The analysis of an active-loop design, as the program runs it.
inline noise::PhaseNoiseResult AnalyzeActiveNoise(const DesignState& ds,
                                                  const noise::PhaseNoiseInputs& inputs) {
  return noise::AnalyzePhaseNoise(ActiveCircuit(ds), inputs);
}

}  // namespace lokr::testing
