#include "screens/cp_standard_choice.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include "chargepump/loop_evaluator.h"
#include "core/failure.h"

namespace lokr {

namespace {

using chargepump::LoopEvaluator;

bool SeriesPart(loop::PartKind kind) {
  return kind == loop::PartKind::kResistor || kind == loop::PartKind::kCapacitor;
}

// A series member held as a float, as the decimal it stands for (the series' digits).
double SeriesDecimal(double member, int digits) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*e", digits - 1, member);
  return std::strtod(text, nullptr);
}

// The loop's fc and PM with the series' decimals for its R and C; with no changes, the
// figures the candidates are ranked against.
class SeriesDecimals final : public loop::FigureEvaluator {
 public:
  SeriesDecimals(const LoopEvaluator& loop, int digits, double fc_hz, double pm_deg)
      : loop_(loop), digits_(digits), fc_hz_(fc_hz), pm_deg_(pm_deg) {}

  std::span<const loop::Part> Parts() const override { return loop_.Parts(); }
  std::span<const loop::FigureInfo> Figures() const override { return loop_.Figures(); }
  int Evaluate(std::span<const loop::PartChange> changes,
               std::span<double> figures) const override {
    if (figures.size() < 2) return error::kIllegalFunctionCall;
    if (changes.empty()) {
      figures[0] = fc_hz_;
      figures[1] = pm_deg_;
      return 0;
    }
    std::array<loop::PartChange, chargepump::kMostLoopParts> decimals{};
    if (changes.size() > decimals.size()) return error::kIllegalFunctionCall;
    for (std::size_t k = 0; k < changes.size(); ++k) {
      decimals[k] = changes[k];
      if (SeriesPart(Parts()[k].kind)) decimals[k].value = SeriesDecimal(changes[k].value, digits_);
    }
    return loop_.Evaluate(std::span(decimals).first(changes.size()), figures);
  }

 private:
  const LoopEvaluator& loop_;
  int digits_;
  double fc_hz_, pm_deg_;
};

}  // namespace

CpStandardCandidates ChooseCpCandidates(const CpLoopResult& loop, const ESeries& series) {
  CpStandardCandidates choice;
  choice.series = &series;
  const ChargePumpDesign& d = loop.design;
  choice.targets_given = d.targets.has_value();
  choice.target_fc_hz = choice.targets_given ? d.targets->fc_hz : loop.analysis.fc_hz;
  choice.target_pm_deg = choice.targets_given ? d.targets->pm_deg : loop.analysis.pm_deg;
  const LoopEvaluator evaluator(loop.parts, loop.filter, chargepump::FigureSet::kCrossover);
  for (const loop::Part& p : evaluator.Parts())
    if (SeriesPart(p.kind)) choice.filter.push_back(p);
  const SeriesDecimals decimals(evaluator, series.digits, choice.target_fc_hz,
                                choice.target_pm_deg);
  SeriesChoice found = ChooseStandardValues(evaluator.Parts(), decimals, series);
  for (SeriesCandidate& c : found.candidates)
    for (std::size_t k = 0; k < c.values.size(); ++k)
      if (SeriesPart(evaluator.Parts()[k].kind))
        c.values[k] = SeriesDecimal(c.values[k], series.digits);
  choice.candidates = std::move(found.candidates);
  return choice;
}

ChargePumpDesign WithCandidate(const ChargePumpDesign& design, const SeriesCandidate& c) {
  ChargePumpDesign changed = design;
  chargepump::Components parts = design.components.value_or(chargepump::Components{});
  // The filter's parts lead the evaluator's list in this order; the order has as many.
  double* const in_order[] = {&parts.C1, &parts.C2, &parts.R2, &parts.C3,
                              &parts.R3, &parts.C4, &parts.R4};
  const std::size_t filter_parts = c.values.size() - 2;  // Kphi and Kvco last
  for (std::size_t k = 0; k < filter_parts && k < std::size(in_order); ++k)
    *in_order[k] = c.values[k];
  changed.components = parts;
  return changed;
}

}  // namespace lokr
