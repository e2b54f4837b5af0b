#include "tolerance/tolerance_analysis.h"

#include <gtest/gtest.h>

#include <chrono>
#include <numeric>
#include <optional>
#include <string_view>
#include <thread>

#include "core/failure.h"
#include "engine/engine_fixtures.h"
#include "engine/loop_figures.h"
#include "engine/performance.h"
#include "engine/unity_gain.h"
#include "support/analysis_inputs.h"

namespace lokr {
namespace {

constexpr int kFo = Index(Figure::kUnityGain), kPm = Index(Figure::kPhaseMargin),
              kGml = Index(Figure::kLowGainMargin), kGmh = Index(Figure::kHighGainMargin),
              kFl = Index(Figure::kLockIn), kDf = Index(Figure::kDamping);

ToleranceSettings BoardSettings() {
  ToleranceSettings settings;
  settings.r_percent = 1;
  settings.c_percent = 5;
  settings.kv_percent = 20;
  settings.kd_percent = 2;
  settings.trials = 3000;  // a dozen chunks of work, shared unevenly between threads
  settings.seed = 12345;
  return settings;
}

void ExpectSameStats(const FigureStats& a, const FigureStats& b, int figure) {
  EXPECT_EQ(a.count, b.count) << figure;
  EXPECT_EQ(a.min, b.min) << figure;
  EXPECT_EQ(a.max, b.max) << figure;
  EXPECT_EQ(a.mean, b.mean) << figure;
  EXPECT_EQ(a.sd, b.sd) << figure;
  EXPECT_EQ(a.p1, b.p1) << figure;
  EXPECT_EQ(a.p99, b.p99) << figure;
  EXPECT_EQ(a.histogram, b.histogram) << figure;
}

// Every part at its value: no spread, and the figures the results page shows for the
// design (FO and PMFO root-found instead of the sweep's grid point).
TEST(ToleranceAnalysis, ZeroToleranceGivesTheDesignsOwnFigures) {
  const DesignState design = testing::WorkedExampleDesign();
  ToleranceSettings settings;
  settings.trials = 500;
  for (Spread spread : {Spread::kUniform, Spread::kGaussian}) {
    settings.spread = spread;
    const ToleranceResult r = testing::RunActiveTolerances(design, settings);
    EXPECT_EQ(r.nominal[kGml], design.GML);
    EXPECT_EQ(r.nominal[kGmh], design.GMH);
    EXPECT_EQ(r.nominal[kFl], design.FL);
    EXPECT_EQ(r.nominal[kDf], design.DF);
    DesignState analysed = design;
    AnalyzeDesign(analysed);
    const UnityGainPoint unity = FindUnityGain(analysed);
    EXPECT_EQ(r.nominal[kFo], unity.fo_hz);
    EXPECT_EQ(r.nominal[kPm], unity.pm_deg);
    EXPECT_NEAR(r.nominal[kFo], design.FO, design.FO * 0.02);
    EXPECT_NEAR(r.nominal[kPm], design.PMFO, 0.2);
    EXPECT_EQ(r.trials, 500);
    EXPECT_EQ(r.failed, 0);
    EXPECT_EQ(r.corners, 1);
    for (int k = 0; k < kFigureCount; ++k) {
      const FigureStats& s = r.stats[k];
      EXPECT_EQ(s.count, 500) << k;
      EXPECT_EQ(s.min, r.nominal[k]) << k;
      EXPECT_EQ(s.max, r.nominal[k]) << k;
      EXPECT_EQ(s.mean, r.nominal[k]) << k;
      EXPECT_EQ(s.sd, 0) << k;
      EXPECT_EQ(s.p1, r.nominal[k]) << k;
      EXPECT_EQ(s.p99, r.nominal[k]) << k;
      EXPECT_EQ(r.corner_ranges[k].min, r.nominal[k]) << k;
      EXPECT_EQ(r.corner_ranges[k].max, r.nominal[k]) << k;
      EXPECT_FALSE(r.corner_ranges[k].peaks_inside) << k;
    }
  }
}

TEST(ToleranceAnalysis, SameSeedSameNumbersOnAnyNumberOfThreads) {
  const DesignState design = testing::WorkedExampleDesign();
  for (Spread spread : {Spread::kUniform, Spread::kGaussian}) {
    ToleranceSettings settings = BoardSettings();
    settings.spread = spread;
    settings.threads = 1;
    const ToleranceResult one = testing::RunActiveTolerances(design, settings);
    settings.threads = 8;
    const ToleranceResult eight = testing::RunActiveTolerances(design, settings);
    for (int k = 0; k < kFigureCount; ++k) ExpectSameStats(one.stats[k], eight.stats[k], k);
    EXPECT_EQ(one.pm_below_limit, eight.pm_below_limit);
    EXPECT_GT(one.stats[kFo].sd, 0);
    // And the seed matters.
    settings.seed += 1;
    const ToleranceResult other = testing::RunActiveTolerances(design, settings);
    EXPECT_NE(other.stats[kFo].mean, one.stats[kFo].mean);
  }
}

// The lock-in range is K*T2/(T1 + T3): proportional to KV. A KV tolerance alone therefore
// shows the parts' spread directly: within +-20 % for both spreads, the corners at the
// ends, which bound it.
TEST(ToleranceAnalysis, DrawsStayWithinTheTolerance) {
  const DesignState design = testing::WorkedExampleDesign();
  ToleranceSettings settings;
  settings.kv_percent = 20;
  settings.trials = 20000;
  for (Spread spread : {Spread::kUniform, Spread::kGaussian}) {
    settings.spread = spread;
    const ToleranceResult r = testing::RunActiveTolerances(design, settings);
    const double fl = r.nominal[kFl];
    const FigureStats& s = r.stats[kFl];
    EXPECT_GE(s.min, fl * 0.8 * (1 - 1e-6));
    EXPECT_LE(s.max, fl * 1.2 * (1 + 1e-6));
    EXPECT_LT(s.min, fl * 0.85);  // both spreads reach into the last quarter of the range
    EXPECT_GT(s.max, fl * 1.15);
    EXPECT_EQ(r.corners, 2);
    EXPECT_NEAR(r.corner_ranges[kFl].min / fl, 0.8, 1e-6);
    EXPECT_NEAR(r.corner_ranges[kFl].max / fl, 1.2, 1e-6);
    EXPECT_FALSE(r.corner_ranges[kFl].peaks_inside);
    // Uniform: sd of the lock-in range 20 % / sqrt(3); Gaussian: 20 % * 0.98658 / 3.
    const double sd = spread == Spread::kUniform ? 0.2 / std::sqrt(3.0) : 0.2 * 0.98658 / 3;
    EXPECT_NEAR(s.sd / fl, sd, sd * 0.03);
    EXPECT_NEAR(s.mean / fl, 1, 0.003);
  }
}

// A board spread: the phase margin peaks near the nominal parts (the filter's lead is
// largest midway between its zero and pole), so the corners do not bound it; the lock-in
// range grows with every part it depends on and they do.
TEST(ToleranceAnalysis, CornersAndWhereAFigurePeaksInside) {
  const DesignState design = testing::WorkedExampleDesign();
  ToleranceSettings settings = BoardSettings();
  settings.kd_percent = 0;
  settings.trials = 20000;
  const ToleranceResult r = testing::RunActiveTolerances(design, settings);
  EXPECT_EQ(r.corners, 32);  // R1, C1, R2, C2, KV
  EXPECT_EQ(r.corners_failed, 0);
  EXPECT_TRUE(r.corner_ranges[kPm].peaks_inside);
  EXPECT_GT(r.stats[kPm].max, r.corner_ranges[kPm].max);
  EXPECT_FALSE(r.corner_ranges[kFl].peaks_inside);
  EXPECT_GE(r.stats[kFl].min, r.corner_ranges[kFl].min);
  EXPECT_LE(r.stats[kFl].max, r.corner_ranges[kFl].max);
  for (int k = 0; k < kFigureCount; ++k) {
    const FigureStats& s = r.stats[k];
    EXPECT_EQ(std::accumulate(s.histogram.begin(), s.histogram.end(), 0), s.count) << k;
    EXPECT_LE(s.min, s.p1) << k;
    EXPECT_LT(s.p1, s.mean) << k;
    EXPECT_LT(s.mean, s.p99) << k;
    EXPECT_LE(s.p99, s.max) << k;
  }
}

// C2 within 1.25 % of C1 and 5 % capacitors: where C2 is drawn above C1 the damping has
// no real root (failure 5). Those trials are counted apart and left out of the figures.
TEST(ToleranceAnalysis, FailedTrialsAreCountedApart) {
  DesignState design = testing::WorkedExampleDesign();
  design.C1 = 4.0e-7f;
  design.C2 = 3.95e-7f;
  ToleranceSettings settings;
  settings.c_percent = 5;
  settings.trials = 4000;
  const ToleranceResult r = testing::RunActiveTolerances(design, settings);
  ASSERT_EQ(r.failures.size(), 1u);
  EXPECT_EQ(r.failures[0].number, error::kIllegalFunctionCall);
  EXPECT_EQ(r.failures[0].count, r.failed);
  // C2 > C1 for two uniform deviations: a bit under one half.
  EXPECT_NEAR(r.failure_share, 0.4, 0.05);
  EXPECT_EQ(r.failure_share, static_cast<double>(r.failed) / r.trials);
  for (int k = 0; k < kFigureCount; ++k) EXPECT_EQ(r.stats[k].count, r.trials - r.failed) << k;
  EXPECT_EQ(r.corners, 4);
  EXPECT_EQ(r.corners_failed, 1);  // C1 low, C2 high
}

TEST(ToleranceAnalysis, ShareBelowThePhaseMarginLimit) {
  const DesignState design = testing::WorkedExampleDesign();
  ToleranceSettings settings = BoardSettings();
  const ToleranceResult r = testing::RunActiveTolerances(design, settings);
  EXPECT_EQ(r.pm_below_limit, 0);  // 30 degrees: far below this 45 degree loop
  settings.pm_limit_deg = 90;
  EXPECT_EQ(testing::RunActiveTolerances(design, settings).pm_below_share, 1);
  settings.pm_limit_deg = static_cast<double>(r.stats[kPm].p1);
  const ToleranceResult at_p1 = testing::RunActiveTolerances(design, settings);
  EXPECT_NEAR(at_p1.pm_below_share, 0.01, 0.001);
  EXPECT_EQ(at_p1.pm_below_share, at_p1.pm_below_limit / 3000.0);
}

// A stop asked for before the run begins no trial; one asked for while a million trials
// run ends them (without the stop they would run out and give a result).
TEST(ToleranceAnalysis, AStopEndsTheTrials) {
  const DesignState design = testing::WorkedExampleDesign();
  ToleranceSettings settings = BoardSettings();
  for (unsigned threads : {1u, 4u}) {
    settings.threads = threads;
    std::stop_source before;
    before.request_stop();
    EXPECT_THROW(testing::RunActiveTolerances(design, settings, before.get_token()),
                 ToleranceStopped);
  }
  settings.threads = 0;
  settings.trials = kMaxTrials;
  std::stop_source during;
  std::jthread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    during.request_stop();
  });
  EXPECT_THROW(testing::RunActiveTolerances(design, settings, during.get_token()),
               ToleranceStopped);
}

TEST(ToleranceAnalysis, SpecOutsideItsRangesIsRefused) {
  const DesignState design = testing::WorkedExampleDesign();
  void (*spoil[])(ToleranceSettings&) = {
      [](ToleranceSettings& s) { s.r_percent = 100; },  // a part could reach 0
      [](ToleranceSettings& s) { s.c_percent = -1; },
      [](ToleranceSettings& s) { s.kv_percent = std::nan(""); },
      [](ToleranceSettings& s) { s.trials = 0; },
      [](ToleranceSettings& s) { s.trials = kMaxTrials + 1; },
      [](ToleranceSettings& s) { s.pm_limit_deg = INFINITY; },
  };
  for (std::size_t i = 0; i < std::size(spoil); ++i) {
    ToleranceSettings settings;
    spoil[i](settings);
    try {
      testing::RunActiveTolerances(design, settings);
      ADD_FAILURE() << "case " << i << " ran";
    } catch (const Failure& f) {
      EXPECT_EQ(f.number(), error::kIncorrectData) << i;
    }
  }
}

TEST(ParsePercent, BareOrWithPercentSign) {
  const struct {
    std::string_view text;
    std::optional<double> value;
  } cases[] = {
      {"1%", 1},
      {"1", 1},
      {"0.5%", 0.5},
      {"20", 20},
      {"0", 0},
      {"99.9%", 99.9},
      {"2.5e-1", 0.25},
      {"", std::nullopt},
      {"%", std::nullopt},
      {"1%%", std::nullopt},
      {"1 %", std::nullopt},
      {" 1", std::nullopt},
      {"-1", std::nullopt},
      {"100", std::nullopt},
      {"abc", std::nullopt},
      {"nan", std::nullopt},
      {"inf%", std::nullopt},
      {"1.5x", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParsePercent(c.text), c.value) << "'" << c.text << "'";
}

}  // namespace
}  // namespace lokr
