#pragma once
// A charge-pump loop's noise chart, made of its own numbers: the curves of its noise
// columns (the filter's sum, the synthesizer's floor and flicker, the reference, the VCO,
// the MASH where the divider is fractional, and the total), the loop bandwidth at the
// crossover fc, and the integrated figures, the loop and the reference spurs in the
// caption.
//
//   NoisePicture picture(ChargePumpNoiseChart(parts, analysis, result), {});

#include "chargepump/analysis.h"
#include "chargepump/loop_parts.h"
#include "noise/phase_noise.h"
#include "pictures/noise_picture.h"

namespace lokr::pictures {

// `result` is the analysis of a chargepump::ChargePumpNoise of the loop. A curve that is
// zero throughout (a source turned off, the MASH of an integer divider) is left out.
NoiseChart ChargePumpNoiseChart(const chargepump::LoopParts& parts,
                                const chargepump::Analysis& analysis,
                                const noise::PhaseNoiseResult& result);

}  // namespace lokr::pictures
