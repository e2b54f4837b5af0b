#include "screens/noise_sources.h"

#include <algorithm>
#include <cmath>

#include "files/noise_file.h"

namespace lokr {

noise::NoiseTable ReadNoiseTable(const App& app, const std::string& name,
                                 double lone_slope_db_per_decade) {
  return noise::NoiseTable::Parse(ReadNoiseTableFile(app.platform.folder, name), name,
                                  lone_slope_db_per_decade);
}

noise::OffsetRange NoisePlotRange(const DesignState& ds) {
  const double half_fr_hz = static_cast<double>(ds.FR) / 2;
  double min_hz = noise::kDefaultMinOffsetHz;
  // A low reference still gets three decades and more; the analysis refuses a design
  // whose FR it cannot use.
  if (half_fr_hz > 0 && std::isfinite(half_fr_hz))
    min_hz = std::min(min_hz, std::pow(10.0, std::floor(std::log10(half_fr_hz)) - 3));
  return {min_hz, half_fr_hz};
}

noise::OffsetRange NoiseBand(const NoiseSettings& settings, const noise::OffsetRange& range) {
  if (!settings.band_from_hz || !settings.band_to_hz) return range;
  const noise::OffsetRange band{std::max(*settings.band_from_hz, range.min_hz),
                                std::min(*settings.band_to_hz, range.max_hz)};
  return band.min_hz < band.max_hz ? band : range;
}

noise::PhaseNoiseInputs PhaseNoiseInputsFor(const App& app) {
  const NoiseSettings& s = app.noise;
  noise::PhaseNoiseInputs in;
  noise::NoiseSources& src = in.sources;
  if (!s.vco_table.empty())
    src.vco = ReadNoiseTable(app, s.vco_table, noise::kVcoLoneSlopeDbPerDecade);
  else if (s.vco_dbc_hz && s.vco_offset_hz)
    src.vco =
        noise::NoiseTable::Point(*s.vco_offset_hz, *s.vco_dbc_hz, noise::kVcoLoneSlopeDbPerDecade);
  if (!s.reference_table.empty())
    src.reference = ReadNoiseTable(app, s.reference_table, noise::kReferenceLoneSlopeDbPerDecade);
  else if (s.reference_dbc_hz)
    src.reference = noise::NoiseTable::Flat(*s.reference_dbc_hz);
  src.detector_floor_dbc_hz = s.pd_floor_dbc_hz;
  src.filter.en_v_rt_hz = s.en_nv_rt_hz.value_or(0) * kVoltsPerNanovolt;
  src.filter.in_a_rt_hz = s.in_pa_rt_hz.value_or(0) * kAmpsPerPicoamp;
  src.filter.temperature_k = s.temperature_k.value_or(kDefaultTemperatureK);
  const noise::OffsetRange range = NoisePlotRange(app.ds);
  in.grid = range;
  in.band = NoiseBand(s, range);
  return in;
}

}  // namespace lokr
