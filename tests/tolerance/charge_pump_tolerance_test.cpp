// The tolerance analysis of charge-pump loops through their evaluator: no spread without
// tolerances, corners that are the analysis of the parts at either end of their tolerance,
// results that no thread count changes, and a gain margin only where a loop has one.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "chargepump/analysis.h"
#include "chargepump/loop_evaluator.h"
#include "chargepump/synthesis.h"
#include "tolerance/tolerance_analysis.h"

namespace lokr {
namespace {

using chargepump::Analysis;
using chargepump::FilterForm;
using chargepump::FilterKind;
using chargepump::LoopEvaluator;
using chargepump::LoopFigure;

constexpr chargepump::LoopParts kParts{5e-3, 105e6, 5800, 1e6};
constexpr chargepump::SynthesisTargets kTargets{60.6e3, 54.5, 1.136, 0.6, 0.4};
constexpr std::size_t kGm = chargepump::Index(LoopFigure::kGainMargin);

chargepump::Filter DefaultFilter(FilterKind kind = {FilterForm::kPassive, 3}) {
  return chargepump::Synthesize(kParts, kind, kTargets).filter;
}

ToleranceSettings Spread(double r, double c, double kv, double icp, int trials = 2000) {
  ToleranceSettings s;
  s.r_percent = r, s.c_percent = c, s.kv_percent = kv, s.kd_percent = icp;
  s.trials = trials;
  s.seed = 777;
  return s;
}

// The analysis's figures in the evaluator's order.
std::array<double, 5> FiguresOf(const Analysis& a) {
  return {a.fc_hz, a.pm_deg, a.gain_margin_db.value_or(NAN), a.bandwidth_3db_hz, a.peaking_db};
}

TEST(ChargePumpTolerance, NoToleranceGivesNoSpread) {
  const chargepump::Filter filter = DefaultFilter();
  const LoopEvaluator loop(kParts, filter);
  const ToleranceResult r = RunToleranceAnalysis(loop.Parts(), loop, Spread(0, 0, 0, 0, 300));
  const std::array<double, 5> nominal = FiguresOf(chargepump::AnalyzeLoop(kParts, filter));
  EXPECT_EQ(r.failed, 0);
  EXPECT_EQ(r.corners, 1);
  for (std::size_t k = 0; k < nominal.size(); ++k) {
    EXPECT_EQ(r.nominal[k], nominal[k]) << k;
    const FigureStats& s = r.stats[k];
    EXPECT_EQ(s.count, 300) << k;
    EXPECT_EQ(s.min, nominal[k]) << k;
    EXPECT_EQ(s.max, nominal[k]) << k;
    EXPECT_EQ(s.p1, nominal[k]) << k;
    EXPECT_EQ(s.p99, nominal[k]) << k;
    EXPECT_NEAR(s.mean, nominal[k], 1e-12 * std::fabs(nominal[k])) << k;
    EXPECT_LE(s.sd, 1e-12 * std::fabs(nominal[k])) << k;
    EXPECT_EQ(r.corner_ranges[k].min, nominal[k]) << k;
    EXPECT_EQ(r.corner_ranges[k].max, nominal[k]) << k;
  }
}

// Only the pump's current spreads: its two corners are the loop analysed at Kphi (1 - t)
// and Kphi (1 + t), and every trial lies between them (each figure is monotonic in the
// loop gain here).
TEST(ChargePumpTolerance, OnePartsCornersAreTheAnalysisAtEitherEnd) {
  const chargepump::Filter filter = DefaultFilter();
  const LoopEvaluator loop(kParts, filter);
  const ToleranceResult r = RunToleranceAnalysis(loop.Parts(), loop, Spread(0, 0, 0, 10));
  ASSERT_EQ(r.corners, 2);
  chargepump::LoopParts low = kParts, high = kParts;
  low.Kphi *= 1 - 0.1, high.Kphi *= 1 + 0.1;
  const std::array<double, 5> a = FiguresOf(chargepump::AnalyzeLoop(low, filter));
  const std::array<double, 5> b = FiguresOf(chargepump::AnalyzeLoop(high, filter));
  for (std::size_t k = 0; k < a.size(); ++k) {
    EXPECT_EQ(r.corner_ranges[k].count, 2) << k;
    EXPECT_EQ(r.corner_ranges[k].min, std::min(a[k], b[k])) << k;
    EXPECT_EQ(r.corner_ranges[k].max, std::max(a[k], b[k])) << k;
    EXPECT_GE(r.stats[k].min, r.corner_ranges[k].min) << k;
    EXPECT_LE(r.stats[k].max, r.corner_ranges[k].max) << k;
  }
  // fc rises with the current.
  EXPECT_EQ(r.corner_ranges[0].max, b[0]);
}

TEST(ChargePumpTolerance, AnyThreadCountGivesTheSameResults) {
  const LoopEvaluator loop(kParts, DefaultFilter({FilterForm::kPassive, 4}));
  const ToleranceSettings one = [] {
    ToleranceSettings s = Spread(1, 5, 20, 5, 3000);
    s.threads = 1;
    return s;
  }();
  ToleranceSettings many = one;
  many.threads = 7;
  const ToleranceResult a = RunToleranceAnalysis(loop.Parts(), loop, one);
  const ToleranceResult b = RunToleranceAnalysis(loop.Parts(), loop, many);
  EXPECT_EQ(a.pm_below_limit, b.pm_below_limit);
  for (std::size_t k = 0; k < a.stats.size(); ++k) {
    EXPECT_EQ(a.stats[k].count, b.stats[k].count) << k;
    EXPECT_EQ(a.stats[k].mean, b.stats[k].mean) << k;
    EXPECT_EQ(a.stats[k].sd, b.stats[k].sd) << k;
    EXPECT_EQ(a.stats[k].p1, b.stats[k].p1) << k;
    EXPECT_EQ(a.stats[k].histogram, b.stats[k].histogram) << k;
    EXPECT_GT(a.stats[k].sd, 0) << k;
  }
}

// Order 2's phase never reaches -180 deg: no trial and no corner has a gain margin, and
// every other figure still has every trial.
TEST(ChargePumpTolerance, ASecondOrderLoopHasNoGainMarginInAnyTrial) {
  const LoopEvaluator loop(kParts, DefaultFilter({FilterForm::kPassive, 2}));
  const ToleranceResult r = RunToleranceAnalysis(loop.Parts(), loop, Spread(1, 5, 20, 5, 500));
  EXPECT_TRUE(std::isnan(r.nominal[kGm]));
  EXPECT_EQ(r.stats[kGm].count, 0);
  EXPECT_EQ(r.corner_ranges[kGm].count, 0);
  EXPECT_EQ(r.failed, 0);
  for (std::size_t k = 0; k < r.stats.size(); ++k) {
    if (k != kGm) {
      EXPECT_EQ(r.stats[k].count, 500) << k;
    }
  }
}

// A loop on the edge: C3 large enough that wide tolerances make some trials unstable.
// Those have no gain margin but still count in fc, PM and the share below the limit.
TEST(ChargePumpTolerance, UnstableTrialsCountEverywhereButTheGainMargin) {
  chargepump::Filter f{{FilterForm::kPassive, 3}, {}};
  f.parts.C1 = 100e-12, f.parts.C2 = 1.5e-9, f.parts.R2 = 4.7e3, f.parts.C3 = 0.12e-9,
  f.parts.R3 = 20e3;
  const chargepump::LoopParts parts{100e-6, 20e6, 40, 1e6};
  const LoopEvaluator loop(parts, f);
  ToleranceSettings s = Spread(20, 40, 40, 20, 2000);
  s.pm_limit_deg = 0;
  const ToleranceResult r = RunToleranceAnalysis(loop.Parts(), loop, s);
  ASSERT_EQ(r.failed, 0);
  EXPECT_GT(r.nominal[1], 0);
  EXPECT_EQ(r.stats[1].count, 2000);
  EXPECT_GT(r.pm_below_limit, 0);
  EXPECT_LT(r.stats[1].min, 0);
  EXPECT_EQ(r.stats[kGm].count, 2000 - r.pm_below_limit);
  EXPECT_GT(r.stats[kGm].min, 0);  // every loop that has one is stable
}

}  // namespace
}  // namespace lokr
