// The standard-value search on a loop family of the tests' own: the series neighbours of
// its resistors and capacitors, each combination evaluated and ranked against the loop's
// closed-form figures; gains and kept parts stay as they are.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "core/failure.h"
#include "loop/second_order_loop.h"
#include "standard/e_series.h"
#include "standard/neighbours.h"
#include "standard/standard_search.h"

namespace lokr::testing {
namespace {

const ESeries& E12() { return *FindESeries("E12"); }

double Score(const SecondOrderValues& v, const SecondOrderValues& target) {
  const double figures[] = {v.CrossoverHz(), v.PhaseMarginDeg(), v.Tau()};
  const double targets[] = {target.CrossoverHz(), target.PhaseMarginDeg(), target.Tau()};
  double score = 0;
  for (int k = 0; k < 3; ++k) {
    const double e = (figures[k] - targets[k]) / std::fabs(targets[k]);
    score += e * e;
  }
  return score;
}

TEST(SeamStandard, NeighboursOfResistorsAndCapacitorsRankedByTheClosedForms) {
  const SecondOrderValues v{11.3e3, 23e-9, 4e7};  // R and C between E12 members
  const SecondOrderLoop loop(v);
  const SeriesChoice choice = ChooseStandardValues(loop.Parts(), loop, E12());
  EXPECT_EQ(choice.design, (std::vector<double>{v.CrossoverHz(), v.PhaseMarginDeg(), v.Tau()}));
  ASSERT_EQ(choice.candidates.size(), 4u);  // 10k | 12k, 22n | 27n; K as it is
  std::set<std::pair<double, double>> pairs;
  for (std::size_t i = 0; i < choice.candidates.size(); ++i) {
    const SeriesCandidate& c = choice.candidates[i];
    ASSERT_EQ(c.values.size(), 3u);
    EXPECT_TRUE(c.values[0] == SeriesMemberValue(10, 3) || c.values[0] == SeriesMemberValue(12, 3));
    EXPECT_TRUE(c.values[1] == SeriesMemberValue(22, -9) ||
                c.values[1] == SeriesMemberValue(27, -9));
    EXPECT_EQ(c.values[2], v.k);
    pairs.insert({c.values[0], c.values[1]});
    const SecondOrderValues cv{c.values[0], c.values[1], c.values[2]};
    EXPECT_EQ(c.failure, 0);
    EXPECT_EQ(c.figures, (std::vector<double>{cv.CrossoverHz(), cv.PhaseMarginDeg(), cv.Tau()}));
    EXPECT_NEAR(c.score, Score(cv, v), 1e-15);
    if (i > 0) {
      EXPECT_LE(choice.candidates[i - 1].score, c.score);
    }
  }
  EXPECT_EQ(pairs.size(), 4u);
}

TEST(SeamStandard, KeptPartsStayAndFailedCandidatesComeLast) {
  const SecondOrderValues v{11.3e3, 23e-9, 4e7};
  constexpr std::string_view kKeepR[] = {"R"};
  const SecondOrderLoop loop(v);
  const SeriesChoice kept = ChooseStandardValues(loop.Parts(), loop, E12(), kKeepR);
  ASSERT_EQ(kept.candidates.size(), 2u);
  for (const SeriesCandidate& c : kept.candidates) EXPECT_EQ(c.values[0], v.r_ohm);

  // 12 kOhm and above fails: those candidates are recorded and ranked after the others.
  const SecondOrderLoop failing(v, 100, 1e9, 11.9e3);
  const SeriesChoice choice = ChooseStandardValues(failing.Parts(), failing, E12());
  ASSERT_EQ(choice.candidates.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    const SeriesCandidate& c = choice.candidates[i];
    EXPECT_EQ(c.failure != 0, i >= 2) << i;
    EXPECT_EQ(c.failure != 0, c.values[0] > 11.9e3) << i;
    if (c.failure) {
      EXPECT_EQ(c.failure, error::kDivisionByZero);
      EXPECT_TRUE(c.figures.empty());
    }
  }
  // The loop's own failure is raised.
  const SecondOrderLoop broken(v, 100, 1e9, 1e3);
  try {
    ChooseStandardValues(broken.Parts(), broken, E12());
    ADD_FAILURE() << "ran";
  } catch (const Failure& f) {
    EXPECT_EQ(f.number(), error::kDivisionByZero);
  }
}

}  // namespace
}  // namespace lokr::testing
