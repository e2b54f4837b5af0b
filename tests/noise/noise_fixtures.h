#pragma once
// The sources the noise tests share: the entry screen's test values.

#include "noise/phase_noise.h"
#include "support/analysis_inputs.h"

namespace lokr::testing {

// VCO -100 dBc/Hz at 10 kHz, reference -150 dBc/Hz, floor -160 dBc/Hz, en 10 nV/sqrt(Hz),
// in 1 pA/sqrt(Hz), 300 K.
inline noise::NoiseSources TestValueSources() { return TestSources().sources; }

}  // namespace lokr::testing
