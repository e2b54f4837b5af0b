#pragma once
// The phase-noise plot: the total and each source's share of the output's phase noise
// against offset on a log scale, the loop bandwidth marked, and beside it the phase
// error and jitter integrated over the band. The screen with its keys is
// RunPhaseNoisePlot (screens/screens.h).

#include "noise/phase_noise.h"
#include "screens/app.h"

namespace lokr {

// Where the plot puts an offset and a level: the offsets' whole decades across the
// 480 pixels from x = 80, 120 dB down the 252 pixels from y = 35.
struct NoisePlotScale {
  double min_hz = 10;
  int decades = 4;
  double top_dbc_hz = 0;  // a multiple of 20 dB at or above the highest total

  static constexpr double kSpanDb = 120;
  double X(double offset_hz) const;
  double Y(double dbc_hz) const;
};

struct NoisePlot {
  noise::PhaseNoiseInputs inputs;
  noise::PhaseNoiseResult result;
  NoisePlotScale scale;
};

// The plot of the analysis of the design with `inputs` (their tables read beforehand),
// from a clear graphics screen. Raises the analysis' failures; throws
// noise::NoiseInputError for inputs it refuses.
NoisePlot DrawPhaseNoisePlot(App& app, const noise::PhaseNoiseInputs& inputs);

// The colour each curve is drawn in.
inline constexpr int kNoiseTotalColour = 15;
inline constexpr int kNoiseVcoColour = 12;
inline constexpr int kNoiseReferenceColour = 11;
inline constexpr int kNoiseFloorColour = 13;
inline constexpr int kNoiseFilterColour = 14;
inline constexpr int kLoopBandwidthColour = 10;
inline constexpr int kNoiseBandColour = 9;

}  // namespace lokr
