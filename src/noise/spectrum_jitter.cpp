#include "noise/spectrum_jitter.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "noise/noise_integral.h"

namespace lokr::noise {

IntegratedNoise IntegrateSpectrum(const NoiseTable& table, double carrier_hz,
                                  std::optional<OffsetRange> band) {
  if (!(carrier_hz > 0) || !std::isfinite(carrier_hz))
    throw NoiseInputError("the carrier must be a finite frequency above 0");
  const std::vector<NoiseRow>& rows = table.rows();
  if (!band) {
    if (rows.size() < 2) throw NoiseInputError(RefusedRange::kBand, "a table of one row needs one");
    band = OffsetRange{rows.front().offset_hz, rows.back().offset_hz};
  }
  if (!(band->min_hz > 0) || !std::isfinite(band->max_hz) || !(band->min_hz < band->max_hz))
    throw NoiseInputError(RefusedRange::kBand, "needs 0 < from < to");
  // The band's ends and the rows inside it: between two of them L is one power law.
  std::vector<double> f{band->min_hz};
  for (const NoiseRow& r : rows)
    if (r.offset_hz > band->min_hz && r.offset_hz < band->max_hz) f.push_back(r.offset_hz);
  f.push_back(band->max_hz);
  std::vector<double> l;
  l.reserve(f.size());
  for (const double offset : f) l.push_back(table.LinearAt(offset));

  IntegratedNoise in;
  in.min_hz = band->min_hz;
  in.max_hz = band->max_hz;
  in.phase_error_rad_rms = std::sqrt(2 * IntegrateCurve(f, l));
  in.phase_error_deg_rms = in.phase_error_rad_rms * 180 / std::numbers::pi;
  in.jitter_s_rms = in.phase_error_rad_rms / (2 * std::numbers::pi * carrier_hz);
  return in;
}

}  // namespace lokr::noise
