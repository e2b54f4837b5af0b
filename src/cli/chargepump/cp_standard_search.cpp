#include "cli/chargepump/cp_standard_search.h"

#include "standard/charge_pump_search.h"

namespace lokr::cli {

CpStandardChoice ChooseCpStandardValues(const CpLoop& loop, const ESeries& series) {
  CpStandardChoice choice;
  choice.series = &series;
  choice.targets_given = loop.synthesis.has_value();
  choice.target_fc_hz = choice.targets_given ? loop.design.targets->fc_hz : loop.analysis.fc_hz;
  choice.target_pm_deg = choice.targets_given ? loop.design.targets->pm_deg : loop.analysis.pm_deg;
  choice.candidates = ChooseChargePumpCandidates(loop.parts, loop.filter, choice.target_fc_hz,
                                                 choice.target_pm_deg, series);
  return choice;
}

chargepump::Components CandidateComponents(const CpLoop& loop, const SeriesCandidate& c) {
  return WithCandidateValues(loop.filter.parts, c);
}

}  // namespace lokr::cli
