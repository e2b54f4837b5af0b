#include "standard/standard_search.h"

#include <algorithm>
#include <cmath>

#include "core/failure.h"
#include "standard/neighbours.h"

namespace lokr {
namespace {

bool Searched(const loop::Part& part, std::span<const std::string_view> kept) {
  const bool series_part =
      part.kind == loop::PartKind::kResistor || part.kind == loop::PartKind::kCapacitor;
  return series_part && std::find(kept.begin(), kept.end(), part.name) == kept.end();
}

// The values each part takes: its neighbours, or its own value alone.
std::vector<std::vector<double>> ChoicesOf(std::span<const loop::Part> parts, const ESeries& series,
                                           std::span<const std::string_view> kept) {
  std::vector<std::vector<double>> choices;
  for (const loop::Part& p : parts) {
    if (!Searched(p, kept)) {
      choices.push_back({p.value});
      continue;
    }
    const std::vector<float> neighbours = SeriesNeighbours(series, static_cast<float>(p.value));
    choices.emplace_back(neighbours.begin(), neighbours.end());
  }
  return choices;
}

double RelativeError(double value, double target) {
  return target == 0 ? value : (value - target) / std::fabs(target);
}

double Score(const std::vector<double>& figures, const std::vector<double>& target) {
  double score = 0;
  for (std::size_t k = 0; k < figures.size(); ++k) {
    const double e = RelativeError(figures[k], target[k]);
    score += e * e;
  }
  return score;
}

}  // namespace

SeriesChoice ChooseStandardValues(std::span<const loop::Part> parts,
                                  const loop::FigureEvaluator& evaluator, const ESeries& series,
                                  std::span<const std::string_view> kept) {
  if (parts.size() != evaluator.Parts().size()) Fail(error::kIncorrectData);
  const std::size_t figure_count = evaluator.Figures().size();
  SeriesChoice choice;
  choice.design.resize(figure_count);
  if (const int failure = evaluator.Evaluate({}, choice.design)) Fail(failure);
  const std::vector<std::vector<double>> choices = ChoicesOf(parts, series, kept);

  // An odometer over the choices, the last part turning fastest.
  std::vector<std::size_t> at(parts.size(), 0);
  std::vector<loop::PartChange> changes(parts.size(), loop::PartChange{0});
  for (bool more = std::none_of(choices.begin(), choices.end(),
                                [](const std::vector<double>& c) { return c.empty(); });
       more;) {
    SeriesCandidate c;
    for (std::size_t k = 0; k < parts.size(); ++k) {
      c.values.push_back(choices[k][at[k]]);
      changes[k] = {c.values[k]};
    }
    c.figures.resize(figure_count);
    c.failure = evaluator.Evaluate(changes, c.figures);
    if (c.failure)
      c.figures.clear();
    else
      c.score = Score(c.figures, choice.design);
    choice.candidates.push_back(std::move(c));
    more = false;
    for (std::size_t k = parts.size(); k-- > 0;) {
      if (++at[k] < choices[k].size()) {
        more = true;
        break;
      }
      at[k] = 0;
    }
  }
  std::stable_sort(choice.candidates.begin(), choice.candidates.end(),
                   [](const SeriesCandidate& a, const SeriesCandidate& b) {
                     if ((a.failure != 0) != (b.failure != 0)) return a.failure == 0;
                     return a.score < b.score;
                   });
  return choice;
}

}  // namespace lokr
