#include "noise/phase_noise.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <string>

#include "core/failure.h"
#include "noise/log_grid.h"
#include "noise/noise_integral.h"

namespace lokr::noise {
namespace {

constexpr double kPi = std::numbers::pi;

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
  const loop::CircuitNoise& f = s.filter;
  for (double v : {f.en_v_rt_hz, f.in_a_rt_hz, f.temperature_k})
    if (!(v >= 0) || !std::isfinite(v))
      throw NoiseInputError("en, in and the temperature must be finite and not negative");
  if (s.detector_floor_dbc_hz && !std::isfinite(*s.detector_floor_dbc_hz))
    throw NoiseInputError("the detector floor must be a finite level");
  for (const std::optional<double>& level : {s.figure_of_merit_dbc_hz, s.flicker_dbc_hz})
    if (level && !(std::abs(*level) <= kMaxNoiseLevelDb))
      throw NoiseInputError("the floor and the flicker must lie within +-1000 dBc/Hz");
  if (s.mash_order < 0 || s.mash_order > kMaxMashOrder)
    throw NoiseInputError("the MASH order must be 0 to " + std::to_string(kMaxMashOrder));
}

double FromDb(const std::optional<double>& db) { return db ? std::pow(10.0, *db / 10) : 0; }

// No curve or figure may come out as inf or nan.
double Finite(double v) {
  if (std::isnan(v)) Fail(error::kIllegalFunctionCall);
  if (std::isinf(v)) Fail(error::kOverflow);
  return v;
}

bool EndsGroup(std::span<const loop::NoiseSource> sources, std::size_t i) {
  return !sources[i].group.empty() &&
         (i + 1 == sources.size() || sources[i + 1].group != sources[i].group);
}

// How a source's share is made and summed, worked out once an analysis.
struct SourcePlan {
  loop::NoiseLevel level;
  bool in_group, ends_group, has_filter_output;
};

// The loop's transfers at one offset and the shares made of them, with buffers kept
// between offsets.
class ShareWork {
 public:
  ShareWork(const loop::NoiseModel& loop, const NoiseSources& sources)
      : loop_(loop), sources_(sources) {
    const std::span<const loop::NoiseSource> list = loop.NoiseSources();
    std::size_t columns = 1;  // the total
    for (std::size_t i = 0; i < list.size(); ++i) {
      plan_.push_back({list[i].level, !list[i].group.empty(), EndsGroup(list, i),
                       !list[i].filter_output.empty()});
      columns += plan_.back().ends_group ? 2 : 1;
    }
    transfer_.resize(list.size());
    volts_.resize(list.size());
    shares_.resize(columns);
    if (sources.detector_floor_dbc_hz) floor_ = std::pow(10.0, *sources.detector_floor_dbc_hz / 10);
    figure_of_merit_ = FromDb(sources.figure_of_merit_dbc_hz);
    flicker_ = FromDb(sources.flicker_dbc_hz);
    fpfd_hz_ = loop.ComparisonHz();
  }

  // The linear shares in column order, the group sums and the total formed in the order
  // of the sources; valid until the next offset.
  const std::vector<double>& At(double f) {
    loop_.TransfersAt(f, sources_.filter, transfer_, volts_);
    std::size_t column = 0;
    double total = 0, group = 0;
    for (std::size_t i = 0; i < plan_.size(); ++i) {
      const double share = ShareOf(plan_[i].level, transfer_[i], f);
      shares_[column++] = share;
      if (!plan_[i].in_group) {
        total += share;
        continue;
      }
      group += share;
      if (plan_[i].ends_group) {
        shares_[column++] = group;
        total += group;
        group = 0;
      }
    }
    shares_[column] = total;
    return shares_;
  }

  // The filter-output densities of the last offset, checked.
  std::vector<double> FilterOutputs() const {
    std::vector<double> v;
    v.reserve(plan_.size());
    for (std::size_t i = 0; i < plan_.size(); ++i)
      if (plan_[i].has_filter_output) v.push_back(Finite(volts_[i]));
    return v;
  }

 private:
  // The level a source scales times its transfer, nothing for a level not given, or the
  // loop's own share.
  double ShareOf(loop::NoiseLevel level, double transfer, double f) const {
    switch (level) {
      case loop::NoiseLevel::kOwn:
        return transfer;
      case loop::NoiseLevel::kReference:
        return sources_.reference ? sources_.reference->LinearAt(f) * transfer : 0;
      case loop::NoiseLevel::kVco:
        return sources_.vco ? sources_.vco->LinearAt(f) * transfer : 0;
      case loop::NoiseLevel::kDetectorFloor:
        return floor_ ? *floor_ * transfer : 0;
      case loop::NoiseLevel::kFigureOfMeritFloor:
        return figure_of_merit_ * transfer;
      case loop::NoiseLevel::kFlicker:
        return flicker_ * transfer;
      case loop::NoiseLevel::kMashQuantisation:
        return sources_.mash_order == 0
                   ? 0
                   : MashQuantisationNoise(sources_.mash_order, f, fpfd_hz_) * transfer;
    }
    return 0;
  }

  const loop::NoiseModel& loop_;
  const NoiseSources& sources_;
  std::vector<SourcePlan> plan_;
  std::vector<double> transfer_, volts_, shares_;
  std::optional<double> floor_;               // the detector floor's L, the same at every offset
  double figure_of_merit_ = 0, flicker_ = 0;  // linear; 0 where not given
  double fpfd_hz_ = 0;
};

std::vector<double> InDbcHz(const std::vector<double>& l) {
  std::vector<double> db;
  db.reserve(l.size());
  for (const double v : l) db.push_back(DbcHz(Finite(v)));
  return db;
}

std::size_t IndexOf(const std::vector<std::string>& names, std::string_view name) {
  const auto it = std::find(names.begin(), names.end(), name);
  if (it == names.end()) Fail(error::kIllegalFunctionCall);
  return static_cast<std::size_t>(it - names.begin());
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

double MashQuantisationNoise(int order, double offset_hz, double fpfd_hz) {
  if (order <= 0) return 0;
  const double shaping = 2 * std::sin(kPi * offset_hz / fpfd_hz);
  return (2 * kPi) * (2 * kPi) / (12 * fpfd_hz) * std::pow(shaping * shaping, order - 1);
}

double DbcHz(double l) {
  return l > 0 ? std::max(10 * std::log10(l), kNoiseFloorDbcHz) : kNoiseFloorDbcHz;
}

std::vector<std::string> ShareColumns(std::span<const loop::NoiseSource> sources) {
  std::vector<std::string> columns;
  for (std::size_t i = 0; i < sources.size(); ++i) {
    columns.emplace_back(sources[i].column);
    if (EndsGroup(sources, i)) columns.emplace_back(sources[i].group);
  }
  columns.emplace_back(kTotalColumn);
  return columns;
}

std::size_t PhaseNoiseResult::Column(std::string_view name) const { return IndexOf(columns, name); }

std::size_t PhaseNoiseResult::FilterOutput(std::string_view name) const {
  return IndexOf(filter_outputs, name);
}

std::vector<double> SharesAt(const loop::NoiseModel& loop, double offset_hz,
                             const NoiseSources& sources) {
  ShareWork work(loop, sources);
  return work.At(offset_hz);
}

PhaseNoiseResult AnalyzePhaseNoise(const loop::NoiseModel& loop, const PhaseNoiseInputs& inputs) {
  CheckSources(inputs.sources);
  if (inputs.points_per_decade < 1 || inputs.points_per_decade > kMaxPointsPerDecade ||
      inputs.integral_points_per_decade < 1 ||
      inputs.integral_points_per_decade > kMaxPointsPerDecade)
    throw NoiseInputError("the grid needs 1 to " + std::to_string(kMaxPointsPerDecade) +
                          " points a decade");
  const double fr_hz = loop.ComparisonHz();
  const double half_fr_hz = fr_hz / 2;

  PhaseNoiseResult r;
  r.columns = ShareColumns(loop.NoiseSources());
  for (const loop::NoiseSource& s : loop.NoiseSources())
    if (!s.filter_output.empty()) r.filter_outputs.emplace_back(s.filter_output);
  ShareWork work(loop, inputs.sources);
  const OffsetRange grid_asked = inputs.grid.value_or(DefaultOffsetRange(fr_hz));
  const OffsetRange grid = CutAtHalfFr(grid_asked, half_fr_hz, inputs.points_per_decade,
                                       RefusedRange::kOffsets, r.grid_cut_at_half_fr);
  const std::vector<double> offsets = LogGrid(grid.min_hz, grid.max_hz, inputs.points_per_decade);
  r.points.reserve(offsets.size());
  for (const double f : offsets) {
    const std::vector<double>& shares = work.At(f);
    std::vector<double> filter_outputs = work.FilterOutputs();
    r.points.push_back({f, InDbcHz(shares), std::move(filter_outputs)});
  }

  const OffsetRange band =
      CutAtHalfFr(inputs.band.value_or(grid_asked), half_fr_hz, inputs.integral_points_per_decade,
                  RefusedRange::kBand, r.band_cut_at_half_fr);
  const std::vector<double> f =
      LogGrid(band.min_hz, band.max_hz, inputs.integral_points_per_decade);
  std::vector<double> total(f.size());
  for (size_t i = 0; i < f.size(); ++i) {
    total[i] = Finite(work.At(f[i]).back());
  }
  IntegratedNoise& in = r.integrated;
  in.min_hz = band.min_hz;
  in.max_hz = band.max_hz;
  in.phase_error_rad_rms = Finite(std::sqrt(2 * Finite(IntegrateCurve(f, total))));
  in.phase_error_deg_rms = in.phase_error_rad_rms * 180 / kPi;
  in.jitter_s_rms = Finite(in.phase_error_rad_rms / (2 * kPi * loop.DividerRatio() * fr_hz));
  return r;
}

}  // namespace lokr::noise
