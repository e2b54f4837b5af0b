#pragma once
// The active loop's charts, made of its own numbers: the Bode chart of its sweep with the
// filter's frequencies marked, the panels of its tolerance figures and the curves of its
// noise columns, with the captions of its figures.

#include <vector>

#include "engine/design_state.h"
#include "noise/phase_noise.h"
#include "pictures/bode_chart.h"
#include "pictures/noise_picture.h"
#include "pictures/picture_layout.h"
#include "pictures/plot_curves.h"
#include "pictures/tolerance_picture.h"
#include "tolerance/tolerance_analysis.h"

namespace lokr::pictures {

// The sweep's five curves (the filter, the error, the closed loop, the open loop, the
// phase margin), fo f1 f2 f3 fr marked with the band from f2 to f3, the phase margin at
// fo, and the design's figures and components in the caption.
BodeChart ActiveBodeChart(const DesignState& ds, const BodeCurves& curves, int closed_loop_times_n);

// The unity-gain frequency above the phase margin, the limit across the latter.
ToleranceChart ActiveToleranceChart(const ToleranceSettings& settings);

// The filter, the detector floor, the reference, the VCO and the total; the loop
// bandwidth at fo; the integrated figures with the loop's N and FR.
NoiseChart ActiveNoiseChart(const DesignState& ds, const noise::PhaseNoiseResult& result);

// The figures every caption block of the active loop begins and ends with.
std::vector<CaptionLine> LoopFigures(const DesignState& ds);
std::vector<CaptionLine> ComponentFigures(const DesignState& ds);

}  // namespace lokr::pictures
