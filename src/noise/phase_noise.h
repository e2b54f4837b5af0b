#pragma once
// Phase noise and jitter of the loop: what the loop does to each noise source, on a log
// grid of offsets, and the integrated phase error and jitter over a band. Double
// precision throughout (about 15 significant digits; the design's floats are exact in
// it). The model is continuous-time: grids and bands are cut at FR/2, and the result
// says so.
//
//   PhaseNoiseInputs in;
//   in.sources.vco = NoiseTable::Point(10e3, -100, kVcoLoneSlopeDbPerDecade);
//   PhaseNoiseResult r = AnalyzePhaseNoise(ds, in);

#include <optional>
#include <string_view>
#include <vector>

#include "engine/design_state.h"
#include "noise/filter_noise.h"
#include "noise/noise_table.h"

namespace lokr::noise {

inline constexpr int kCurvePointsPerDecade = 50;
inline constexpr int kIntegralPointsPerDecade = 100;
inline constexpr int kMaxPointsPerDecade = 1000;
inline constexpr int kMaxGridSteps = 100000;
inline constexpr double kDefaultMinOffsetHz = 10;
// A share that is zero (a source left out) shows at this level instead of -inf.
inline constexpr double kNoiseFloorDbcHz = -400;

struct NoiseSources {
  std::optional<NoiseTable> reference;          // L_ref, referred to the reference input
  std::optional<NoiseTable> vco;                // L_vco of the free-running VCO
  std::optional<double> detector_floor_dbc_hz;  // flat, referred to the detector input
  FilterNoiseSources filter;                    // en, in and the temperature
};

struct OffsetRange {
  double min_hz;
  double max_hz;
};

// The offsets analysed when none are asked for: kDefaultMinOffsetHz to FR/2, where the
// continuous-time model ends.
OffsetRange DefaultOffsetRange(double fr_hz);

// The offsets the F7 plot covers: the default ones, from three decades below the decade
// of FR/2 where that is lower than kDefaultMinOffsetHz, so that a low reference still
// gets three decades and more.
OffsetRange PlotOffsetRange(double fr_hz);

struct PhaseNoiseInputs {
  NoiseSources sources;
  std::optional<OffsetRange> grid;  // default DefaultOffsetRange
  int points_per_decade = kCurvePointsPerDecade;
  std::optional<OffsetRange> band;  // default the grid's range
};

// Each source's share of the output's single-sideband phase noise, and the total.
struct NoiseShares {
  double reference = 0;       // L_ref * N^2 * |H|^2
  double detector_floor = 0;  // L_pd * N^2 * |H|^2
  double vco = 0;             // L_vco * |E|^2
  double filter_r1 = 0;       // the loop filter's four terms, each alone ...
  double filter_r2 = 0;
  double filter_en = 0;
  double filter_in = 0;
  double filter = 0;  // ... and together
  double total = 0;
};

// The shares' columns in output order, for tables and legends.
struct ShareColumn {
  std::string_view name;
  double NoiseShares::*value;
};
inline constexpr ShareColumn kShareColumns[] = {
    {"reference", &NoiseShares::reference},
    {"pd_floor", &NoiseShares::detector_floor},
    {"vco", &NoiseShares::vco},
    {"filter_r1", &NoiseShares::filter_r1},
    {"filter_r2", &NoiseShares::filter_r2},
    {"filter_en", &NoiseShares::filter_en},
    {"filter_in", &NoiseShares::filter_in},
    {"filter", &NoiseShares::filter},
    {"total", &NoiseShares::total},
};

struct NoisePoint {
  double offset_hz;
  NoiseShares dbc_hz;               // every share as 10*log10(L), floored at kNoiseFloorDbcHz
  FilterVoltageNoise filter_v2_hz;  // the filter's output voltage noise, V^2/Hz
};

struct IntegratedNoise {
  double min_hz, max_hz;       // the band integrated over (after the cut at FR/2)
  double phase_error_rad_rms;  // sqrt(2 * integral of L)
  double phase_error_deg_rms;
  double jitter_s_rms;  // phase error / (2*pi*N*FR)
};

struct PhaseNoiseResult {
  std::vector<NoisePoint> points;  // the curves' grid, both ends exact
  IntegratedNoise integrated;
  bool grid_cut_at_half_fr = false;  // the grid asked for reached past FR/2
  bool band_cut_at_half_fr = false;  // the band asked for reached past FR/2
};

// Each source's share at one offset, linear (1/Hz).
NoiseShares SharesAt(const LoopModel& model, const LoopPoint& p, const NoiseSources& sources);

// The whole analysis. Throws NoiseInputError for a range that is empty, not positive,
// starts at or above FR/2 or needs more than kMaxGridSteps steps; for points a decade
// outside 1 .. kMaxPointsPerDecade; for a negative en, in or temperature. Raises the loop
// model's failures (5, 11) for a design it cannot evaluate, and 5 or 6 for a figure that
// would come out as nan or inf.
PhaseNoiseResult AnalyzePhaseNoise(const DesignState& ds, const PhaseNoiseInputs& inputs);

// 10*log10(L), with zero shown as kNoiseFloorDbcHz.
double DbcHz(double l);

}  // namespace lokr::noise
