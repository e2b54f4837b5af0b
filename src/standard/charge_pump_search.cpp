#include "standard/charge_pump_search.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <iterator>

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
// targets the candidates are ranked against.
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

std::vector<SeriesCandidate> ChooseChargePumpCandidates(const chargepump::LoopParts& parts,
                                                        const chargepump::Filter& filter,
                                                        double target_fc_hz, double target_pm_deg,
                                                        const ESeries& series) {
  const LoopEvaluator evaluator(parts, filter, chargepump::FigureSet::kCrossover);
  const SeriesDecimals decimals(evaluator, series.digits, target_fc_hz, target_pm_deg);
  SeriesChoice found = ChooseStandardValues(evaluator.Parts(), decimals, series);
  for (SeriesCandidate& c : found.candidates)
    for (std::size_t k = 0; k < c.values.size(); ++k)
      if (SeriesPart(evaluator.Parts()[k].kind))
        c.values[k] = SeriesDecimal(c.values[k], series.digits);
  return std::move(found.candidates);
}

chargepump::Components WithCandidateValues(chargepump::Components components,
                                           const SeriesCandidate& c) {
  // The filter's parts lead the evaluator's list in this order; the order has as many.
  double* const in_order[] = {&components.C1, &components.C2, &components.R2, &components.C3,
                              &components.R3, &components.C4, &components.R4};
  const std::size_t filter_parts = c.values.size() - 2;  // Kphi and Kvco last
  for (std::size_t k = 0; k < filter_parts && k < std::size(in_order); ++k)
    *in_order[k] = c.values[k];
  return components;
}

}  // namespace lokr
