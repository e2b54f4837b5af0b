// The plot screen repaints a new view of the Bode plot from its last analysis instead of
// analysing again. That is sound only if the analysis, run again on the design it left
// with the same decade and closed-loop setting, asks no warning and leaves every bit of
// the design and every point of the sweep as they were. Checked here over random designs
// from the whole range the entry screens accept, their warnings answered at random.
//
// LOKR_RERUN_DESIGNS sets how many designs are analysed (CI runs the default):
//   LOKR_RERUN_DESIGNS=1000000 ./lokr_tests --gtest_filter='AnalysisRerun.*'

#include <gtest/gtest.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "core/failure.h"
#include "engine/bode_sweep.h"
#include "engine/design_analysis.h"
#include "engine/design_state.h"
#include "engine/engine_fixtures.h"
#include "engine/random_designs.h"

namespace lokr {
namespace {

constexpr long kDefaultDesigns = 20000;
// Corrections can come back for ever; after this many the answers are Enter, as the
// command line's batch answers are.
constexpr int kMaxCorrections = 64;

long DesignsToAnalyse() {
  const char* text = std::getenv("LOKR_RERUN_DESIGNS");
  const long n = text ? std::strtol(text, nullptr, 10) : 0;
  return n > 0 ? n : kDefaultDesigns;
}

// Every number bit for bit (PI and the floats up to KL lie packed), then the flags.
bool SameState(const DesignState& a, const DesignState& b) {
  return std::memcmp(&a, &b, offsetof(DesignState, WarningsAcknowledged)) == 0 &&
         a.WarningsAcknowledged == b.WarningsAcknowledged && a.WarningCode == b.WarningCode;
}

bool SamePoint(const BodePoint& a, const BodePoint& b) {
  const auto bits = [](float v) { return std::bit_cast<uint32_t>(v); };
  return a.i == b.i && bits(a.f) == bits(b.f) && bits(a.w) == bits(b.w) &&
         bits(a.r.GOL) == bits(b.r.GOL) && bits(a.r.ERR) == bits(b.r.ERR) &&
         bits(a.r.CL) == bits(b.r.CL) && bits(a.r.FLT) == bits(b.r.FLT) &&
         bits(a.r.PHM) == bits(b.r.PHM);
}

struct Analysis {
  LoopAnalysisOutcome outcome = LoopAnalysisOutcome::kCompleted;
  int failure = 0;
  std::vector<BodePoint> sweep;  // the last pass's points, as the plot draws them
  std::vector<int> asked;        // the warnings whose boxes were shown
  int corrections = 0;
};

// The plot's analysis with each box answered by `f10` (true: F10).
template <typename Answer>
Analysis Analyse(DesignState& ds, float decade, int closed_loop, Answer f10) {
  Analysis a;
  LoopAnalysisHooks hooks;
  hooks.before_sweep = [&a] { a.sweep.clear(); };
  hooks.each_point = [&a](const BodePoint& p) { a.sweep.push_back(p); };
  hooks.answer = [&](Warning w) {
    a.asked.push_back(WarningNumber(w));
    if (a.corrections < kMaxCorrections && f10(w)) {
      if (F10Corrects(ds, w)) ++a.corrections;
      return WarningAnswer::kF10;
    }
    return WarningAnswer::kEnter;
  };
  try {
    a.outcome = AnalyzeLoop(ds, decade, closed_loop, hooks);
  } catch (const Failure& f) {
    a.failure = f.number();
  }
  return a;
}

struct Tally {
  long designs = 0, completed = 0, changed_values = 0, failed = 0;
  long with_boxes = 0, corrected = 0, acknowledged = 0;
};

// Analyses `ds` as the plot does, then again on what it left; false with a message
// when the second analysis differs.
::testing::AssertionResult RerunLeavesAllAsItWas(DesignState ds, float decade, int closed_loop,
                                                 std::mt19937_64& rng, Tally& tally) {
  ++tally.designs;
  std::uniform_real_distribution<> chance(0, 1);
  const double f10_share = chance(rng);
  const Analysis first =
      Analyse(ds, decade, closed_loop, [&](Warning) { return chance(rng) < f10_share; });
  if (first.failure != 0) {
    ++tally.failed;  // the error screen follows: nothing to repaint
    return ::testing::AssertionSuccess();
  }
  if (first.outcome == LoopAnalysisOutcome::kChangeValues) {
    ++tally.changed_values;  // the screen leaves for change values
    return ::testing::AssertionSuccess();
  }
  ++tally.completed;
  if (!first.asked.empty()) ++tally.with_boxes;
  if (first.corrections > 0) ++tally.corrected;
  if (ds.WarningsAcknowledged) ++tally.acknowledged;

  const DesignState left = ds;
  const Analysis again = Analyse(ds, decade, closed_loop, [](Warning) { return true; });
  if (again.failure != 0) return ::testing::AssertionFailure() << "failure " << again.failure;
  if (again.outcome != LoopAnalysisOutcome::kCompleted)
    return ::testing::AssertionFailure() << "change values";
  if (!again.asked.empty())
    return ::testing::AssertionFailure() << "warning " << again.asked.front() << " asked";
  if (!SameState(ds, left)) return ::testing::AssertionFailure() << "the design changed";
  if (again.sweep.size() != first.sweep.size())
    return ::testing::AssertionFailure() << again.sweep.size() << " points";
  for (std::size_t k = 0; k < first.sweep.size(); ++k)
    if (!SamePoint(again.sweep[k], first.sweep[k]))
      return ::testing::AssertionFailure() << "point " << k + 1;
  return ::testing::AssertionSuccess();
}

TEST(AnalysisRerun, LeavesTheDesignAndTheSweepOfRandomDesignsAsTheyWere) {
  testing::RandomDesigns designs(20250311);
  std::mt19937_64 rng(77);
  Tally tally;
  const long n = DesignsToAnalyse();
  for (long i = 0; i < n; ++i) {
    DesignState ds = designs.Next();
    const float decade = designs.DecadeFor(ds);
    const int closed_loop = designs.ClosedLoopSetting();
    // Some designs come to the plot with their warnings acknowledged on the screens before.
    ds.WarningsAcknowledged = std::uniform_real_distribution<>(0, 1)(rng) < 0.2;
    ASSERT_TRUE(RerunLeavesAllAsItWas(ds, decade, closed_loop, rng, tally))
        << "design " << i << " decade " << decade << " closed loop " << closed_loop;
  }
  // Designs of every outcome, boxes answered both ways, or the check proves less than it
  // says.
  EXPECT_GT(tally.completed, n / 4);
  EXPECT_GT(tally.changed_values, 0);
  EXPECT_GT(tally.failed, 0);
  EXPECT_GT(tally.with_boxes, 0);
  EXPECT_GT(tally.corrected, 0);
  EXPECT_GT(tally.acknowledged, 0);
  EXPECT_LT(tally.acknowledged, tally.completed);
  std::printf(
      "%ld designs: %ld completed (%ld after boxes, %ld corrected, %ld acknowledged), %ld to "
      "change values, %ld failed\n",
      tally.designs, tally.completed, tally.with_boxes, tally.corrected, tally.acknowledged,
      tally.changed_values, tally.failed);
}

// The worked example at every decade the arrow keys reach, and after each correction
// the plot's boxes offer.
TEST(AnalysisRerun, LeavesTheWorkedExampleAsItWasAfterEachCorrection) {
  std::mt19937_64 rng(5);
  Tally tally;
  const auto spoils = {+[](DesignState&) {}, +[](DesignState& ds) { ds.KO = 1000; },
                       +[](DesignState& ds) { ds.KA = 0.5f; }, +[](DesignState& ds) { ds.KA = 2; }};
  for (const auto spoil : spoils)
    for (int decade = -1; decade <= 9; ++decade)
      for (const int closed_loop : {0, 1}) {
        DesignState ds = testing::SynthesisExampleDesign();
        spoil(ds);
        EXPECT_TRUE(RerunLeavesAllAsItWas(ds, static_cast<float>(decade), closed_loop, rng, tally))
            << "decade " << decade;
      }
  EXPECT_EQ(tally.failed, 0);
  EXPECT_GT(tally.corrected, 0);
}

}  // namespace
}  // namespace lokr
