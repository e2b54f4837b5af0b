#pragma once
// The E-series candidates of a charge-pump design's filter, as `lokr cp standard` ranks
// them: every R and C to its neighbours in the series, each combination analysed with the
// series' decimals (4.3 kOhm is 4300, not the float nearest it) and ranked by its fc and
// PM against the design's targets (a design typed as components: its own fc and PM).
// Kphi and Kvco stay. In double precision, as the charge-pump library works.

#include <vector>

#include "files/charge_pump_design.h"
#include "loop/part.h"
#include "screens/cp_loop.h"
#include "standard/e_series.h"
#include "standard/standard_search.h"

namespace lokr {

struct CpStandardCandidates {
  const ESeries* series = nullptr;
  bool targets_given = false;
  double target_fc_hz = 0, target_pm_deg = 0;
  std::vector<loop::Part> filter;  // the exact R and C, in the evaluator's order
  // Best first, those that failed last; values a filter part each, then Kphi and Kvco.
  std::vector<SeriesCandidate> candidates;
};

// Throws ChargePumpInputError for a loop the library refuses, Failure where the loop's
// own evaluation fails.
CpStandardCandidates ChooseCpCandidates(const CpLoopResult& loop, const ESeries& series);

// The design with a candidate's values as its components; targets and parts kept.
ChargePumpDesign WithCandidate(const ChargePumpDesign& design, const SeriesCandidate& c);

}  // namespace lokr
