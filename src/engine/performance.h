#pragma once
// Performance figures of a finished design.

#include "engine/design_state.h"
#include "engine/phase_crossover.h"

namespace lokr {

// K, T1..T3, BWT, BW, F1..F3, GML, WN, DF from the components; in double where the
// bounds prove every float (engine/fast_analysis.h), the same floats and failures as
// AnalyzeDesignReference, which evaluates in long double throughout.
void AnalyzeDesign(DesignState& ds);
void AnalyzeDesignReference(DesignState& ds);

enum class PerformanceOutcome {
  kCompleted,
  kWarning6,  // T1 < T2 (not acknowledged): the caller shows box 6, then change values
  kWarning7,  // 2*WN^2 > K^2*T2/T1 (not acknowledged): the caller shows box 7
};

// Steps up to the first warning that holds. On kCompleted every figure is set. On
// kWarning7 the caller shows the box: F10 divides KA by BWR and redraws; Enter sets
// WarningsAcknowledged and calls FinishPerformanceFigures.
PerformanceOutcome ComputePerformanceFigures(DesignState& ds);
// The figures after the warning-7 check: FP, TP, DF, FT, NBW (KSQ and WN2 are formed
// again from K, T1, T2 and WN, which the box leaves as they were); in double where the
// bounds prove every float, as FinishPerformanceFiguresReference stores them in long
// double.
void FinishPerformanceFigures(DesignState& ds);
void FinishPerformanceFiguresReference(DesignState& ds);

// NVCO, RSUP, NNBF (and GOL).
void ComputeFixedFrequencyFigures(DesignState& ds);

// GMH, from a phase-crossover search that starts afresh every call. The search is
// bounded; past the bound it raises failure 5.
void ComputeHighGainMargin(DesignState& ds);

// The phase crossover of the ideal loop (lead minus lost phase within 0.001 rad of 0)
// as the high-gain-margin search finds it from BW, in Hz. Raises failure 5 when
// max_steps phase values have all missed the window.
float FindPhaseCrossover(const DesignState& ds, int max_steps = kHighGainMarginMaxSteps);

}  // namespace lokr
