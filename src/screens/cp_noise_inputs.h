#pragma once
// The phase-noise analysis of a charge-pump loop with the sources typed at F7, run as
// `lokr cp noise` runs it with the same sources: its offsets from 10 Hz to fpfd/2, the
// band from 1 kHz to fpfd/2, the reference's level given at fref (fpfd where the design
// gives only that).

#include "noise/phase_noise.h"
#include "screens/cp_analysis_settings.h"
#include "screens/cp_loop.h"

namespace lokr {

noise::NoiseSources CpNoiseSourcesOf(const CpNoiseSettings& s);

// Raises the analysis' failures; throws noise::NoiseInputError for inputs it refuses.
noise::PhaseNoiseResult AnalyzeCpNoise(const CpLoopResult& loop, const CpNoiseSettings& s);

}  // namespace lokr
