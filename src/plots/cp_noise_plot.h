#pragma once
// The charge-pump loop's phase-noise plot on the 640x350 page, in the active loop's plot's
// look: each source that is on and the total against offset, fc marked, the band on the
// bottom edge, the integrated phase error and jitter beside the plot and under it in the
// command line's texts, and the spurs of a leaking pump. The screen with its keys is
// RunChargePumpNoisePlot (screens/screens.h).

#include <string>

#include "noise/phase_noise.h"
#include "screens/app.h"
#include "screens/cp_loop.h"

namespace lokr {

// The colour of each of the loop's curves.
inline constexpr int kCpNoiseFilterColour = 14;
inline constexpr int kCpNoiseFloorColour = 13;
inline constexpr int kCpNoiseFlickerColour = 5;
inline constexpr int kCpNoiseReferenceColour = 11;
inline constexpr int kCpNoiseVcoColour = 12;
inline constexpr int kCpNoiseMashColour = 2;
inline constexpr int kCpNoiseTotalColour = 15;

// "1.23456e-13 s rms" and "0.0123 rad rms (0.705 deg rms)", as `lokr cp noise` writes them.
std::string CpJitterText(const noise::IntegratedNoise& in);
std::string CpPhaseErrorText(const noise::IntegratedNoise& in);

void DrawCpNoisePlot(App& app, const CpLoopResult& loop, const noise::PhaseNoiseResult& result);

}  // namespace lokr
