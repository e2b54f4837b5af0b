#pragma once
// The sources the noise tests share: the entry screen's test values.

#include "noise/phase_noise.h"

namespace lokr::testing {

// VCO -100 dBc/Hz at 10 kHz, reference -150 dBc/Hz, floor -160 dBc/Hz, en 10 nV/sqrt(Hz),
// in 1 pA/sqrt(Hz), 300 K.
inline noise::NoiseSources TestValueSources() {
  noise::NoiseSources s;
  s.vco = noise::NoiseTable::Point(10e3, -100, noise::kVcoLoneSlopeDbPerDecade);
  s.reference = noise::NoiseTable::Flat(-150);
  s.detector_floor_dbc_hz = -160;
  s.filter = {10e-9, 1e-12, 300};
  return s;
}

}  // namespace lokr::testing
