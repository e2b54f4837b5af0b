#pragma once
// Phase noise and jitter of a loop: what the loop does to each noise source, on a log
// grid of offsets, and the integrated phase error and jitter over a band. Any loop family
// runs it through the seam of loop/noise_model.h. Double precision throughout (about 15
// significant digits; the active loop's floats are exact in it). The model is
// continuous-time: grids and bands are cut at half the comparison frequency (FR/2), and
// the result says so.
//
//   PhaseNoiseInputs in;
//   in.sources.vco = NoiseTable::Point(10e3, -100, kVcoLoneSlopeDbPerDecade);
//   PhaseNoiseResult r = AnalyzePhaseNoise(ActiveCircuit(ds), in);

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "loop/noise_model.h"
#include "noise/noise_table.h"

namespace lokr::noise {

inline constexpr int kCurvePointsPerDecade = 50;
inline constexpr int kIntegralPointsPerDecade = 100;
inline constexpr int kMaxPointsPerDecade = 1000;
inline constexpr int kMaxGridSteps = 100000;
inline constexpr double kDefaultMinOffsetHz = 10;
// A share that is zero (a source left out) shows at this level instead of -inf.
inline constexpr double kNoiseFloorDbcHz = -400;

// The levels the user sets, which the loop's sources of those kinds scale
// (loop::NoiseLevel), and the circuit's own noise.
struct NoiseSources {
  std::optional<NoiseTable> reference;          // L_ref, referred to the reference input
  std::optional<NoiseTable> vco;                // L_vco of the free-running VCO
  std::optional<double> detector_floor_dbc_hz;  // flat, referred to the detector input
  loop::CircuitNoise filter;                    // en, in and the temperature
  // The synthesizer's floor as a 1 Hz figure of merit (dBc/Hz), its flicker at a 1 GHz
  // carrier and 10 kHz offset (dBc/Hz), and the order of the fractional divider's MASH
  // (0: integer division, no quantisation noise).
  std::optional<double> figure_of_merit_dbc_hz;
  std::optional<double> flicker_dbc_hz;
  int mash_order = 0;
};

inline constexpr int kMaxMashOrder = 4;

// The quantisation noise of a MASH of order 1..kMaxMashOrder at the divider, as L (1/Hz):
// (2 pi)^2 / (12 fpfd) * (2 sin(pi f / fpfd))^(2 (order - 1)); 0 for order 0.
double MashQuantisationNoise(int order, double offset_hz, double fpfd_hz);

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
  std::optional<OffsetRange> band;                            // default the grid's range
  int integral_points_per_decade = kIntegralPointsPerDecade;  // the band's grid
};

// The shares' columns in output order, for tables and legends: every source of the loop
// in its order, after the last source of a group the group's sum, and the total last.
inline constexpr std::string_view kTotalColumn = "total";
std::vector<std::string> ShareColumns(std::span<const loop::NoiseSource> sources);

struct NoisePoint {
  double offset_hz;
  std::vector<double> dbc_hz;  // a column each, as 10*log10(L), floored at kNoiseFloorDbcHz
  // The densities at the filter's output, V^2/Hz: one a source that names one.
  std::vector<double> filter_output_v2_hz;
};

struct IntegratedNoise {
  double min_hz, max_hz;       // the band integrated over (after the cut at FR/2)
  double phase_error_rad_rms;  // sqrt(2 * integral of L)
  double phase_error_deg_rms;
  double jitter_s_rms;  // phase error / (2*pi*N*FR)
};

struct PhaseNoiseResult {
  std::vector<std::string> columns;         // ShareColumns of the loop's sources
  std::vector<std::string> filter_outputs;  // the names of the filter-output densities
  std::vector<NoisePoint> points;           // the curves' grid, both ends exact
  IntegratedNoise integrated;
  bool grid_cut_at_half_fr = false;  // the grid asked for reached past FR/2
  bool band_cut_at_half_fr = false;  // the band asked for reached past FR/2

  // The index of a column, or of a filter-output density, by its name; failure 5 for a
  // name the loop has not.
  std::size_t Column(std::string_view name) const;
  std::size_t FilterOutput(std::string_view name) const;
  // A point's share in the column `name`, dBc/Hz.
  double ShareDbcHz(const NoisePoint& point, std::string_view name) const {
    return point.dbc_hz[Column(name)];
  }
};

// Each column's share at one offset, linear (1/Hz).
std::vector<double> SharesAt(const loop::NoiseModel& loop, double offset_hz,
                             const NoiseSources& sources);

// The whole analysis. Throws NoiseInputError for a range that is empty, not positive,
// starts at or above FR/2 or needs more than kMaxGridSteps steps; for points a decade
// (of the curves or the integral) outside 1 .. kMaxPointsPerDecade; for a negative en, in
// or temperature, a level that is not finite or a MASH order outside 0..kMaxMashOrder. Raises 5 or
// 6 for a figure that would come out as nan or inf. (The loop raises its own failures for a design
// it cannot model when it is made.)
PhaseNoiseResult AnalyzePhaseNoise(const loop::NoiseModel& loop, const PhaseNoiseInputs& inputs);

// 10*log10(L), with zero shown as kNoiseFloorDbcHz.
double DbcHz(double l);

}  // namespace lokr::noise
