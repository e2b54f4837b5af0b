#pragma once
// The standard values of a charge-pump loop's filter: every R and C to its neighbours in
// an E-series, each combination analysed with the series' decimals (4.3 kOhm is 4300, not
// the float nearest it) and ranked by its fc and PM against the targets given; Kphi and
// Kvco stay. In double precision, as the charge-pump library works. The command line and
// the screens both rank with it.

#include <vector>

#include "chargepump/filter.h"
#include "chargepump/loop_parts.h"
#include "standard/e_series.h"
#include "standard/standard_search.h"

namespace lokr {

// Best first, those that failed last. A candidate's values are the loop's parts in the
// evaluator's order (chargepump/loop_evaluator.h): the filter's R and C as the series'
// decimals, then Kphi and Kvco; its figures are fc and PM. Throws InputError for a loop the
// library refuses.
std::vector<SeriesCandidate> ChooseChargePumpCandidates(const chargepump::LoopParts& parts,
                                                        const chargepump::Filter& filter,
                                                        double target_fc_hz, double target_pm_deg,
                                                        const ESeries& series);

// `components` with a candidate's values in place of the filter's R and C.
chargepump::Components WithCandidateValues(chargepump::Components components,
                                           const SeriesCandidate& c);

}  // namespace lokr
