#include "noise/settings_inputs.h"

#include <algorithm>

namespace lokr::noise {

NoiseSources SourcesOf(const NoiseSettings& s, const TableReader& read_table) {
  NoiseSources src;
  if (!s.vco_table.empty())
    src.vco = read_table(s.vco_table, kVcoLoneSlopeDbPerDecade);
  else if (s.vco_dbc_hz && s.vco_offset_hz)
    src.vco = NoiseTable::Point(*s.vco_offset_hz, *s.vco_dbc_hz, kVcoLoneSlopeDbPerDecade);
  if (!s.reference_table.empty())
    src.reference = read_table(s.reference_table, kReferenceLoneSlopeDbPerDecade);
  else if (s.reference_dbc_hz)
    src.reference = NoiseTable::Flat(*s.reference_dbc_hz);
  src.detector_floor_dbc_hz = s.pd_floor_dbc_hz;
  src.filter.en_v_rt_hz = s.en_nv_rt_hz.value_or(0) * kVoltsPerNanovolt;
  src.filter.in_a_rt_hz = s.in_pa_rt_hz.value_or(0) * kAmpsPerPicoamp;
  src.filter.temperature_k = s.temperature_k.value_or(kDefaultTemperatureK);
  return src;
}

OffsetRange BandWithin(const NoiseSettings& settings, const OffsetRange& range) {
  if (!settings.band_from_hz || !settings.band_to_hz) return range;
  const OffsetRange band{std::max(*settings.band_from_hz, range.min_hz),
                         std::min(*settings.band_to_hz, range.max_hz)};
  return band.min_hz < band.max_hz ? band : range;
}

PhaseNoiseInputs InputsOf(const NoiseSettings& settings, const TableReader& read_table,
                          double fr_hz) {
  PhaseNoiseInputs in;
  in.sources = SourcesOf(settings, read_table);
  const OffsetRange range = PlotOffsetRange(fr_hz);
  in.grid = range;
  in.band = BandWithin(settings, range);
  return in;
}

}  // namespace lokr::noise
