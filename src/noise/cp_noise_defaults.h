#pragma once
// The noise sources of a charge-pump loop where none are given: the command line's
// defaults of `lokr cp noise` and the test values of the charge-pump screens' F7 entry,
// with the band their integrated figures cover. Double precision.

#include "noise/phase_noise.h"

namespace lokr::noise {

// In the options' units: a synthesizer of FOM -223 dBc/Hz and flicker -122 dBc/Hz, a
// reference of -150 dBc/Hz at fref, a VCO of -100 dBc/Hz at 100 kHz, the resistors at
// 300 K, integer division, and the op-amp of the active loop's test values.
struct CpNoiseDefaults {
  double fom_dbc_hz = -223;
  double flicker_dbc_hz = -122;
  double reference_dbc_hz = -150;
  double vco_dbc_hz = -100, vco_offset_hz = 100e3;
  double temperature_k = 300;
  double en_v_rt_hz = 10e-9, in_a_rt_hz = 1e-12;
  int mash_order = 0;
  double band_from_hz = 1e3;  // to fpfd/2
};
inline constexpr CpNoiseDefaults kCpNoiseDefaults{};

// The band integrated when none is asked for: kCpNoiseDefaults.band_from_hz to fpfd/2, or
// the grid's start to fpfd/2 where that lies above 1 kHz.
inline OffsetRange DefaultCpBand(double fpfd_hz, double grid_from_hz) {
  const double from = kCpNoiseDefaults.band_from_hz;
  return {from < fpfd_hz / 2 ? from : grid_from_hz, fpfd_hz / 2};
}

}  // namespace lokr::noise
