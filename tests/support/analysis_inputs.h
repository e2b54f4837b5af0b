#pragma once
// The tolerance and noise entry screens' test values, as the analyses take them: what the
// picture tests and benchmarks run on.

#include "noise/noise_table.h"
#include "noise/phase_noise.h"
#include "tolerance/tolerance_test_values.h"

namespace lokr::testing {

inline ToleranceSettings TestTolerances() { return kToleranceTestValues; }

inline noise::PhaseNoiseInputs TestSources() {
  noise::PhaseNoiseInputs in;
  in.sources.vco = noise::NoiseTable::Point(10e3, -100, noise::kVcoLoneSlopeDbPerDecade);
  in.sources.reference = noise::NoiseTable::Flat(-150);
  in.sources.detector_floor_dbc_hz = -160;
  in.sources.filter = {10e-9, 1e-12, 300};
  return in;
}

}  // namespace lokr::testing
