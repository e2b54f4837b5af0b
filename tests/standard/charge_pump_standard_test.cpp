// The standard-value search of a charge-pump loop, checked without the search: every E24
// neighbour of each part (from the series as data here), every combination analysed again
// and scored against the loop's own fc and PM; the search's best must be the best of those.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "chargepump/analysis.h"
#include "chargepump/loop_evaluator.h"
#include "chargepump/synthesis.h"
#include "standard/e_series.h"
#include "standard/standard_search.h"

namespace lokr {
namespace {

using chargepump::Components;

constexpr int kE24[] = {10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                        33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};

// The float nearest to mantissa * 10^exponent, read from its text.
double Member(int mantissa, int exponent) {
  const std::string text = std::to_string(mantissa) + "e" + std::to_string(exponent);
  return std::strtof(text.c_str(), nullptr);
}

// The E24 members on either side of v, as the floats the series' values are held in.
std::vector<double> E24Neighbours(double v) {
  const int exponent = static_cast<int>(std::floor(std::log10(v))) - 1;
  double below = 0, above = 0;
  for (int k = 0; k <= 24; ++k) {
    const double member = k < 24 ? Member(kE24[k], exponent) : Member(10, exponent + 1);
    if (member <= v) below = member;
    if (member >= v && above == 0) above = member;
  }
  return {below, above};
}

TEST(ChargePumpStandard, BestE24CandidateIsTheBestOfEveryCombinationAnalysedAgain) {
  const chargepump::LoopParts parts{5e-3, 105e6, 5800, 1e6};
  const chargepump::Filter filter =
      chargepump::Synthesize(parts, {chargepump::FilterForm::kPassive, 3},
                             {60.6e3, 54.5, 1.136, 0.6, 0.4})
          .filter;
  const chargepump::LoopEvaluator loop(parts, filter, chargepump::FigureSet::kCrossover);
  const SeriesChoice choice = ChooseStandardValues(loop.Parts(), loop, *FindESeries("E24"));
  ASSERT_EQ(choice.candidates.size(), 32u);  // two neighbours of each of five parts

  const chargepump::Analysis own = chargepump::AnalyzeLoop(parts, filter);
  const Components& c = filter.parts;
  const std::vector<double> n[] = {E24Neighbours(c.C1), E24Neighbours(c.C2), E24Neighbours(c.R2),
                                   E24Neighbours(c.C3), E24Neighbours(c.R3)};
  double best_score = std::numeric_limits<double>::infinity();
  Components best;
  chargepump::Analysis best_analysis;
  for (int combination = 0; combination < 32; ++combination) {
    chargepump::Filter f = filter;
    f.parts.C1 = n[0][combination >> 4 & 1], f.parts.C2 = n[1][combination >> 3 & 1];
    f.parts.R2 = n[2][combination >> 2 & 1], f.parts.C3 = n[3][combination >> 1 & 1];
    f.parts.R3 = n[4][combination & 1];
    const chargepump::Analysis a = chargepump::AnalyzeLoop(parts, f);
    const double e_fc = (a.fc_hz - own.fc_hz) / own.fc_hz,
                 e_pm = (a.pm_deg - own.pm_deg) / own.pm_deg;
    if (e_fc * e_fc + e_pm * e_pm < best_score)
      best_score = e_fc * e_fc + e_pm * e_pm, best = f.parts, best_analysis = a;
  }
  const SeriesCandidate& top = choice.candidates.front();
  EXPECT_EQ(top.values, (std::vector<double>{best.C1, best.C2, best.R2, best.C3, best.R3,
                                             parts.Kphi, parts.Kvco}));
  EXPECT_EQ(top.figures, (std::vector<double>{best_analysis.fc_hz, best_analysis.pm_deg}));
  EXPECT_NEAR(top.score, best_score, 1e-15);
  // Within a few percent of the targets, and not the exact loop's own parts.
  EXPECT_NEAR(best_analysis.fc_hz, 60.6e3, 0.05 * 60.6e3);
  EXPECT_NEAR(best_analysis.pm_deg, 54.5, 2);
}

}  // namespace
}  // namespace lokr
