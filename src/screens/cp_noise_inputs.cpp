/*
 * Maps the typed noise settings to the library's sources and runs the phase-noise analysis on the
 * loop. A setting left empty means the source is off, not that its default applies; the VCO's
 * offset is the exception.
 */
#include "screens/cp_noise_inputs.h"

#include "chargepump/loop_noise.h"
#include "noise/cp_noise_defaults.h"
#include "noise/noise_table.h"

namespace lokr {

noise::NoiseSources CpNoiseSourcesOf(const CpNoiseSettings& s) {
  noise::NoiseSources sources;
  sources.figure_of_merit_dbc_hz = s.fom_dbc_hz;
  sources.flicker_dbc_hz = s.flicker_dbc_hz;
  // An empty level leaves the source's table unset, so it is absent rather than a level of 0
  // dBc/Hz, which would be a very loud one.
  if (s.reference_dbc_hz)
    sources.reference =
        noise::NoiseTable::Point(1, *s.reference_dbc_hz, noise::kReferenceLoneSlopeDbPerDecade);
  if (s.vco_dbc_hz)
    sources.vco =
        noise::NoiseTable::Point(s.vco_offset_hz.value_or(noise::kCpNoiseDefaults.vco_offset_hz),
                                 *s.vco_dbc_hz, noise::kVcoLoneSlopeDbPerDecade);
  sources.filter.temperature_k = s.temperature_k.value_or(0);
  sources.filter.en_v_rt_hz = s.en_v_rt_hz.value_or(0);
  sources.filter.in_a_rt_hz = s.in_a_rt_hz.value_or(0);
  sources.mash_order = static_cast<int>(s.mash_order.value_or(0));
  return sources;
}

noise::PhaseNoiseResult AnalyzeCpNoise(const CpLoopResult& loop, const CpNoiseSettings& s) {
  const double fpfd = loop.parts.fpfd;
  noise::PhaseNoiseInputs in;
  in.sources = CpNoiseSourcesOf(s);
  in.grid = noise::OffsetRange{noise::kDefaultMinOffsetHz, fpfd / 2};
  // Needs the grid set just above, as the band is derived from its lowest offset.
  in.band = noise::DefaultCpBand(fpfd, in.grid->min_hz);
  const double reference_hz = loop.design.fpfd_hz ? *loop.design.fpfd_hz : loop.design.fref_hz;
  return noise::AnalyzePhaseNoise(
      chargepump::ChargePumpNoise(loop.parts, loop.filter, reference_hz), in);
}

}  // namespace lokr
