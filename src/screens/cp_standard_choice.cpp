#include "screens/cp_standard_choice.h"

#include "chargepump/loop_evaluator.h"
#include "standard/charge_pump_search.h"

namespace lokr {

CpStandardCandidates ChooseCpCandidates(const CpLoopResult& loop, const ESeries& series) {
  CpStandardCandidates choice;
  choice.series = &series;
  const ChargePumpDesign& d = loop.design;
  choice.targets_given = d.targets.has_value();
  choice.target_fc_hz = choice.targets_given ? d.targets->fc_hz : loop.analysis.fc_hz;
  choice.target_pm_deg = choice.targets_given ? d.targets->pm_deg : loop.analysis.pm_deg;
  const chargepump::LoopEvaluator evaluator(loop.parts, loop.filter);
  for (const loop::Part& p : evaluator.Parts())
    if (p.kind == loop::PartKind::kResistor || p.kind == loop::PartKind::kCapacitor)
      choice.filter.push_back(p);
  choice.candidates = ChooseChargePumpCandidates(loop.parts, loop.filter, choice.target_fc_hz,
                                                 choice.target_pm_deg, series);
  return choice;
}

ChargePumpDesign WithCandidate(const ChargePumpDesign& design, const SeriesCandidate& c) {
  ChargePumpDesign changed = design;
  changed.components = WithCandidateValues(design.components.value_or(chargepump::Components{}), c);
  return changed;
}

}  // namespace lokr
