// The tolerance analysis on a loop family of the tests' own: the closed-form figures of a
// second-order loop come back as the analysis' nominal and corners, and every evaluation
// gets the parts' values, the tolerances of their kinds and the trial's draws in order.

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "core/failure.h"
#include "loop/second_order_loop.h"
#include "tolerance/tolerance_analysis.h"

namespace lokr::testing {
namespace {

// Every evaluation's changes, in the order they came (one thread).
class RecordingLoop final : public loop::FigureEvaluator {
 public:
  explicit RecordingLoop(const SecondOrderLoop& loop) : loop_(loop) {}
  std::span<const loop::Part> Parts() const override { return loop_.Parts(); }
  std::span<const loop::FigureInfo> Figures() const override { return loop_.Figures(); }
  int Evaluate(std::span<const loop::PartChange> changes,
               std::span<double> figures) const override {
    const std::lock_guard lock(mutex_);
    calls.emplace_back(changes.begin(), changes.end());
    return loop_.Evaluate(changes, figures);
  }
  mutable std::vector<std::vector<loop::PartChange>> calls;

 private:
  const SecondOrderLoop& loop_;
  mutable std::mutex mutex_;
};

TEST(SeamTolerance, NominalAndCornersAreTheLoopsClosedForms) {
  const SecondOrderValues v = ExampleSecondOrder();
  const SecondOrderLoop loop(v);
  ToleranceSettings settings;
  settings.kv_percent = 10;
  settings.trials = 2000;
  const ToleranceResult r = RunToleranceAnalysis(loop.Parts(), loop, settings);
  ASSERT_EQ(r.figures.size(), 3u);
  EXPECT_EQ(r.figures[0].key, "crossover_hz");
  EXPECT_EQ(r.nominal, (std::vector<double>{v.CrossoverHz(), v.PhaseMarginDeg(), v.Tau()}));
  // K alone spreads: two corners, and the crossover rises with K, so they bound it.
  EXPECT_EQ(r.corners, 2);
  const SecondOrderValues low{v.r_ohm, v.c_f, v.k * (1 + 0.1 * -1.0)};
  const SecondOrderValues high{v.r_ohm, v.c_f, v.k * (1 + 0.1 * 1.0)};
  EXPECT_EQ(r.corner_ranges[0].min, low.CrossoverHz());
  EXPECT_EQ(r.corner_ranges[0].max, high.CrossoverHz());
  EXPECT_FALSE(r.corner_ranges[0].peaks_inside);
  EXPECT_EQ(r.stats[0].count, 2000);
  EXPECT_GE(r.stats[0].min, low.CrossoverHz());
  EXPECT_LE(r.stats[0].max, high.CrossoverHz());
  // The time constant does not depend on K: no spread at all.
  EXPECT_EQ(r.stats[2].min, v.Tau());
  EXPECT_EQ(r.stats[2].max, v.Tau());
  // The phase-margin limit reads the figure of that role.
  EXPECT_EQ(r.pm_below_limit, 0);
  settings.pm_limit_deg = 90;
  EXPECT_EQ(RunToleranceAnalysis(loop.Parts(), loop, settings).pm_below_share, 1);
}

TEST(SeamTolerance, EachEvaluationGetsValuesTolerancesByKindAndTheTrialsDraws) {
  const SecondOrderLoop loop(ExampleSecondOrder());
  const RecordingLoop recording(loop);
  ToleranceSettings settings;
  settings.r_percent = 1;
  settings.c_percent = 5;
  settings.kv_percent = 20;
  settings.kd_percent = 50;  // no part of this loop is a detector gain
  settings.trials = 300;
  settings.seed = 42;
  settings.spread = Spread::kGaussian;
  settings.threads = 1;
  RunToleranceAnalysis(loop.Parts(), recording, settings);
  const auto& calls = recording.calls;
  ASSERT_EQ(calls.size(), 1u + 300 + 8);
  EXPECT_TRUE(calls[0].empty());  // the loop as it stands
  const double tolerances[] = {0.01, 0.05, 0.2};
  for (int i = 0; i < 300; ++i) {
    const std::vector<loop::PartChange>& c = calls[1 + i];
    ASSERT_EQ(c.size(), 3u);
    TrialRandom random(42, i);
    for (std::size_t k = 0; k < 3; ++k) {
      EXPECT_EQ(c[k].value, loop.Parts()[k].value);
      EXPECT_EQ(c[k].tolerance, tolerances[k]);
      EXPECT_EQ(c[k].deviation, DrawDeviation(random, Spread::kGaussian)) << i << " " << k;
    }
  }
  // The corners: every part at either end of its tolerance, each combination once.
  std::vector<int> seen(8, 0);
  for (std::size_t j = 1 + 300; j < calls.size(); ++j) {
    int corner = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      ASSERT_EQ(std::abs(calls[j][k].deviation), 1.0);
      corner |= (calls[j][k].deviation > 0 ? 1 : 0) << k;
    }
    ++seen[corner];
  }
  EXPECT_EQ(seen, std::vector<int>(8, 1));
}

TEST(SeamTolerance, AFamilysFailuresAreCountedAndItsOwnIsRaised) {
  const SecondOrderValues v = ExampleSecondOrder();
  ToleranceSettings settings;
  settings.r_percent = 10;
  settings.trials = 4000;
  // R fails from its value up: about half the trials, one of the two corners.
  const SecondOrderLoop half(v, 100, 1e9, v.r_ohm * 1.0000001);
  const ToleranceResult r = RunToleranceAnalysis(half.Parts(), half, settings);
  ASSERT_EQ(r.failures.size(), 1u);
  EXPECT_EQ(r.failures[0].number, error::kDivisionByZero);
  EXPECT_NEAR(r.failure_share, 0.5, 0.05);
  EXPECT_EQ(r.stats[0].count, r.trials - r.failed);
  EXPECT_EQ(r.corners_failed, 1);
  // At its own values the loop fails: the analysis raises that failure.
  const SecondOrderLoop broken(v, 100, 1e9, v.r_ohm);
  try {
    RunToleranceAnalysis(broken.Parts(), broken, settings);
    ADD_FAILURE() << "ran";
  } catch (const Failure& f) {
    EXPECT_EQ(f.number(), error::kDivisionByZero);
  }
  // A part list that is not the loop's is refused.
  try {
    RunToleranceAnalysis(half.Parts().first(2), half, settings);
    ADD_FAILURE() << "ran";
  } catch (const Failure& f) {
    EXPECT_EQ(f.number(), error::kIncorrectData);
  }
}

}  // namespace
}  // namespace lokr::testing
