#pragma once
// The active loop's standard-value choice: the series values around the exact R1, C1 and
// C2 of a design, each combination analysed and ranked by how well it keeps the design's
// unity-gain frequency and phase margin. The search is the one of every loop
// (standard_search.h); moving R2 first is the active loop's own step.

#include <vector>

#include "engine/design_state.h"
#include "engine/unity_gain.h"
#include "standard/e_series.h"

namespace lokr {

struct StandardCandidate {
  float R1, C1, R2, C2;    // ohms, farads
  int failure = 0;         // the numbered failure its analysis ended in, or 0
  UnityGainPoint unity{};  // root-found figures, when failure is 0
  // Sum of the squared relative errors of FO and of the phase margin against the
  // design's (the phase margin's error is taken in degrees when the design's is 0).
  double score = 0;
};

struct StandardChoice {
  const ESeries* series;
  float R1, C1, R2, C2;   // the exact values the candidates are taken around
  UnityGainPoint design;  // the design's own root-found figures, the ranking's target
  // Up to 8 distinct candidates, best first; those that failed come last.
  std::vector<StandardCandidate> candidates;
};

// The candidates of `design` in `series`: every combination of the neighbours of R1, C1
// and C2 (SeriesNeighbours), R2 as it stands. With `snap_r2`, R2 is first moved to its
// nearest series value and R1, C1, C2 derived again from the design's time constants
// (ComponentsFromTimeConstants), as the component screen does for a new R2. Each
// candidate is analysed as typed standard values are (ActiveComponentFigures:
// TimeConstantsFromComponents, AnalyzeDesign, FindUnityGain). A failure of the design's
// own analysis is raised; a candidate's is recorded in it.
StandardChoice ChooseStandardValues(const DesignState& design, const ESeries& series, bool snap_r2);

// Takes a candidate as the four standard values, as typing them on the component screen
// does: the components and TimeConstantsFromComponents. The Bode sweep follows.
void ApplyStandardValues(DesignState& ds, const StandardCandidate& candidate);

}  // namespace lokr
