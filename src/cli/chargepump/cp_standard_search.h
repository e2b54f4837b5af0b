#pragma once
// The standard values of a charge-pump loop's filter: every R and C to its neighbours in
// an E-series, each combination analysed again and ranked by its fc and PM against the
// targets (a loop given by its components: its own fc and PM). Kphi and Kvco stay.

#include <vector>

#include "chargepump/filter.h"
#include "cli/chargepump/cp_loop.h"
#include "standard/e_series.h"
#include "standard/standard_search.h"

namespace lokr::cli {

struct CpStandardChoice {
  const ESeries* series = nullptr;
  double target_fc_hz = 0, target_pm_deg = 0;
  bool targets_given = false;  // the synthesis's targets, not the loop's own figures
  // Best first, those that failed last. A candidate's values are the series' decimals (4.3
  // kOhm is 4300, not the float nearest it), the loop's parts in the evaluator's order:
  // the filter's, then Kphi and Kvco; its figures are fc and PM.
  std::vector<SeriesCandidate> candidates;
};

CpStandardChoice ChooseCpStandardValues(const CpLoop& loop, const ESeries& series);

// The filter with a candidate's values.
chargepump::Components CandidateComponents(const CpLoop& loop, const SeriesCandidate& c);

}  // namespace lokr::cli
