#pragma once
// AnalyzeDesign's figures in double arithmetic with error bounds (engine/bounded_double.h).

#include "engine/design_state.h"

namespace lokr::fast {

// K, T1..T3, BWT, BW, F1..F3, GML, WN and DF as the long double AnalyzeDesign stores them,
// all set, when the bounds vouch for every float; otherwise false, ds untouched, and the
// long double evaluation decides, failures included. A tolerance trial analyses its
// design once, and the searches after it are fast already.
bool TryAnalyzeDesignFast(DesignState& ds);

// FP, TP, DF, FT and NBW as the long double FinishPerformanceFigures stores them, on the
// same terms.
bool TryFinishPerformanceFast(DesignState& ds);

}  // namespace lokr::fast
