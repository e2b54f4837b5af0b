#include "noise/phase_noise.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/failure.h"
#include "noise/log_grid.h"
#include "noise/noise_integral.h"

namespace lokr::noise {
namespace {

std::string Hz(double f) {
  char text[32];
  std::snprintf(text, sizeof text, "%g Hz", f);
  return text;
}

// The range as asked, checked, and cut at FR/2; `cut` says whether it was.
OffsetRange CutAtHalfFr(OffsetRange r, double half_fr_hz, int per_decade, RefusedRange what,
                        bool& cut) {
  if (!(r.min_hz > 0) || !std::isfinite(r.max_hz) || !(r.min_hz < r.max_hz))
    throw NoiseInputError(what, "needs 0 < from < to");
  if (!(r.min_hz < half_fr_hz))
    throw NoiseInputError(what, "starts at or above FR/2 = " + Hz(half_fr_hz) +
                                    ", where the continuous-time model does not hold");
  cut = r.max_hz > half_fr_hz;
  if (cut) r.max_hz = half_fr_hz;
  // Bounds the memory a grid takes; far more points than any curve or integral needs.
  if (!(std::log10(r.max_hz / r.min_hz) * per_decade <= kMaxGridSteps))
    throw NoiseInputError(what, "more than " + std::to_string(kMaxGridSteps) + " points");
  return r;
}

void CheckSources(const NoiseSources& s) {
  const FilterNoiseSources& f = s.filter;
  for (double v : {f.en_v_rt_hz, f.in_a_rt_hz, f.temperature_k})
    if (!(v >= 0) || !std::isfinite(v))
      throw NoiseInputError("en, in and the temperature must be finite and not negative");
  if (s.detector_floor_dbc_hz && !std::isfinite(*s.detector_floor_dbc_hz))
    throw NoiseInputError("the detector floor must be a finite level");
}

// No curve or figure may come out as inf or nan.
double Finite(double v) {
  if (std::isnan(v)) Fail(error::kIllegalFunctionCall);
  if (std::isinf(v)) Fail(error::kOverflow);
  return v;
}

NoiseShares InDbcHz(const NoiseShares& l) {
  NoiseShares db;
  for (const ShareColumn& c : kShareColumns) db.*c.value = DbcHz(Finite(l.*c.value));
  return db;
}

}  // namespace

OffsetRange DefaultOffsetRange(double fr_hz) { return {kDefaultMinOffsetHz, fr_hz / 2}; }

OffsetRange PlotOffsetRange(double fr_hz) {
  OffsetRange r = DefaultOffsetRange(fr_hz);
  // The analysis refuses a design whose FR it cannot use.
  if (r.max_hz > 0 && std::isfinite(r.max_hz))
    r.min_hz = std::min(r.min_hz, std::pow(10.0, std::floor(std::log10(r.max_hz)) - 3));
  return r;
}

double DbcHz(double l) {
  return l > 0 ? std::max(10 * std::log10(l), kNoiseFloorDbcHz) : kNoiseFloorDbcHz;
}

NoiseShares SharesAt(const LoopModel& model, const LoopPoint& p, const NoiseSources& sources) {
  NoiseShares l;
  const double f = p.offset_hz;
  const double n2_h2 = model.N() * model.N() * std::norm(p.H);
  if (sources.reference) l.reference = sources.reference->LinearAt(f) * n2_h2;
  if (sources.detector_floor_dbc_hz)
    l.detector_floor = std::pow(10.0, *sources.detector_floor_dbc_hz / 10) * n2_h2;
  if (sources.vco) l.vco = sources.vco->LinearAt(f) * std::norm(p.E);
  const FilterVoltageNoise v = FilterNoiseAt(model, p, sources.filter);
  l.filter_r1 = FilterVoltageToPhaseNoise(model, p, v.r1);
  l.filter_r2 = FilterVoltageToPhaseNoise(model, p, v.r2);
  l.filter_en = FilterVoltageToPhaseNoise(model, p, v.en);
  l.filter_in = FilterVoltageToPhaseNoise(model, p, v.in);
  l.filter = l.filter_r1 + l.filter_r2 + l.filter_en + l.filter_in;
  l.total = l.reference + l.detector_floor + l.vco + l.filter;
  return l;
}

PhaseNoiseResult AnalyzePhaseNoise(const DesignState& ds, const PhaseNoiseInputs& inputs) {
  const LoopModel model(ds);
  CheckSources(inputs.sources);
  if (inputs.points_per_decade < 1 || inputs.points_per_decade > kMaxPointsPerDecade)
    throw NoiseInputError("the grid needs 1 to " + std::to_string(kMaxPointsPerDecade) +
                          " points a decade");
  const double half_fr_hz = model.FR() / 2;

  PhaseNoiseResult r;
  const OffsetRange grid_asked = inputs.grid.value_or(DefaultOffsetRange(model.FR()));
  const OffsetRange grid = CutAtHalfFr(grid_asked, half_fr_hz, inputs.points_per_decade,
                                       RefusedRange::kOffsets, r.grid_cut_at_half_fr);
  for (double f : LogGrid(grid.min_hz, grid.max_hz, inputs.points_per_decade)) {
    const LoopPoint p = model.At(f);
    const NoiseShares l = SharesAt(model, p, inputs.sources);
    FilterVoltageNoise v = FilterNoiseAt(model, p, inputs.sources.filter);
    for (double* term : {&v.r1, &v.r2, &v.en, &v.in}) Finite(*term);
    r.points.push_back({f, InDbcHz(l), v});
  }

  const OffsetRange band =
      CutAtHalfFr(inputs.band.value_or(grid_asked), half_fr_hz, kIntegralPointsPerDecade,
                  RefusedRange::kBand, r.band_cut_at_half_fr);
  const std::vector<double> f = LogGrid(band.min_hz, band.max_hz, kIntegralPointsPerDecade);
  std::vector<double> total(f.size());
  for (size_t i = 0; i < f.size(); ++i)
    total[i] = Finite(SharesAt(model, model.At(f[i]), inputs.sources).total);
  IntegratedNoise& in = r.integrated;
  in.min_hz = band.min_hz;
  in.max_hz = band.max_hz;
  in.phase_error_rad_rms = Finite(std::sqrt(2 * Finite(IntegrateCurve(f, total))));
  in.phase_error_deg_rms = in.phase_error_rad_rms * 180 / kPi;
  in.jitter_s_rms = Finite(in.phase_error_rad_rms / (2 * kPi * model.N() * model.FR()));
  return r;
}

}  // namespace lokr::noise
