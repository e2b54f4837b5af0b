#pragma once
// A charge-pump loop's noise sources and what the loop does to each, on the seam the
// phase-noise analysis takes (loop/noise_model.h), in double precision. With the open loop
// G = Kphi Kvco Z / (N s), T = G/(1+G) and E = 1/(1+G), each source's L(f) at the output:
//
//   reference    Lref(f) (fout/fref)^2 |T|^2, Lref given at fref
//   pll_floor    FOM fpfd N^2 |T|^2, FOM the synthesizer's 1 Hz normalised floor
//   pll_flicker  L1f (fout / 1 GHz)^2 (10 kHz / f) |T|^2, L1f at 1 GHz and 10 kHz
//   vco          Lvco(f) |E|^2, the free-running VCO's
//   mash         the divider's quantisation noise |T|^2
//   filter_*     (Kvco/f)^2 |H|^2 S |E|^2 / 2 (L is half the one-sided S_phi), S = 4kTR
//                of each resistor, en^2 or in^2, H its transfer to the tuning voltage
//                (chargepump/filter_noise.h); summed as "filter"

#include <span>

#include "chargepump/filter.h"
#include "chargepump/impedance.h"
#include "chargepump/loop_parts.h"
#include "loop/noise_model.h"

namespace lokr::chargepump {

inline constexpr double kFlickerCarrierHz = 1e9;
inline constexpr double kFlickerOffsetHz = 10e3;

class ChargePumpNoise final : public loop::NoiseModel {
 public:
  // fref_hz: the frequency the reference's noise is given at. Throws InputError for bad
  // parts, components or fref.
  ChargePumpNoise(const LoopParts& parts, const Filter& filter, double fref_hz);

  std::span<const loop::NoiseSource> NoiseSources() const override;
  double DividerRatio() const override { return parts_.N; }
  double ComparisonHz() const override { return parts_.fpfd; }
  void TransfersAt(double offset_hz, const loop::CircuitNoise& circuit, std::span<double> transfer,
                   std::span<double> filter_output_v2_hz) const override;

 private:
  LoopParts parts_;
  Filter filter_;
  FactoredImpedance z_;
  double fref_hz_;
  std::span<const loop::NoiseSource> sources_;
};

}  // namespace lokr::chargepump
