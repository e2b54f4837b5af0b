// The charge-pump loop on the seam: with no changes its figures are the analysis's, bit for
// bit; with changed parts they are scipy_reference.py's (the transfer function built from
// the changed components, figures by scipy's root finders); a missing gain margin is NaN;
// an evaluation allocates nothing and gives the same figures on many threads at once.

#include "chargepump/loop_evaluator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "chargepump/analysis.h"
#include "chargepump/every_filter_kind.h"
#include "chargepump/synthesis.h"
#include "core/failure.h"

// Heap allocations made on this thread, counted by the replaced global operator new.
namespace {
thread_local long allocations = 0;
}  // namespace

// GCC takes malloc and free inside the replacements for a mismatched pair.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace lokr::chargepump {
namespace {

constexpr LoopParts kParts{5e-3, 105e6, 5800, 1e6};
constexpr SynthesisTargets kTargets{60.6e3, 54.5, 1.136, 0.6, 0.4};
constexpr std::size_t kFigureCount = 5;

// The unstable loop of the analysis's tests: its phase passes -180 deg below fc and stays
// below, so it has no gain margin at order 3.
constexpr LoopParts kUnstableParts{100e-6, 20e6, 40, 1e6};
Filter UnstableFilter() {
  Filter f{{FilterForm::kPassive, 3}, {}};
  f.parts.C1 = 100e-12, f.parts.C2 = 1.5e-9, f.parts.R2 = 4.7e3, f.parts.C3 = 1e-9,
  f.parts.R3 = 20e3;
  return f;
}

std::vector<double> Evaluated(const LoopEvaluator& e, std::span<const loop::PartChange> changes,
                              int expected_failure = 0) {
  std::vector<double> figures(e.Figures().size());
  EXPECT_EQ(e.Evaluate(changes, figures), expected_failure);
  return figures;
}

// Exact: the same double, or NaN where the analysis has no gain margin.
void ExpectAnalysisFigures(const std::vector<double>& f, const Analysis& a) {
  ASSERT_EQ(f.size(), kFigureCount);
  EXPECT_EQ(f[Index(LoopFigure::kCrossover)], a.fc_hz);
  EXPECT_EQ(f[Index(LoopFigure::kPhaseMargin)], a.pm_deg);
  if (a.gain_margin_db)
    EXPECT_EQ(f[Index(LoopFigure::kGainMargin)], *a.gain_margin_db);
  else
    EXPECT_TRUE(std::isnan(f[Index(LoopFigure::kGainMargin)]));
  EXPECT_EQ(f[Index(LoopFigure::kBandwidth)], a.bandwidth_3db_hz);
  EXPECT_EQ(f[Index(LoopFigure::kPeaking)], a.peaking_db);
}

class LoopEvaluatorKind : public testing::TestWithParam<FilterKind> {};

TEST_P(LoopEvaluatorKind, UnchangedIsTheAnalysisAndChangedIsTheAnalysisOfTheChangedParts) {
  const Filter filter = Synthesize(kParts, GetParam(), kTargets).filter;
  const LoopEvaluator e(kParts, filter);
  ExpectAnalysisFigures(Evaluated(e, {}), AnalyzeLoop(kParts, filter));

  // Every part in its place: each one changed alone moves the figures as the analysis of
  // the loop with that one value changed.
  const std::span<const loop::Part> parts = e.Parts();
  ASSERT_EQ(parts.size(), static_cast<std::size_t>(GetParam().order * 2 - 1 + 2));
  for (std::size_t k = 0; k < parts.size(); ++k) {
    std::vector<loop::PartChange> changes;
    for (const loop::Part& p : parts) changes.push_back({p.value});
    changes[k] = {parts[k].value, 0.1, 0.5};
    const double changed = parts[k].value * (1 + 0.1 * 0.5);
    LoopParts loop_parts = kParts;
    Filter changed_filter = filter;
    const std::string name(parts[k].name);
    Components& c = changed_filter.parts;
    double* const targets[] = {&c.C1, &c.C2, &c.R2, &c.C3, &c.R3, &c.C4, &c.R4};
    constexpr const char* kNames[] = {"C1", "C2", "R2", "C3", "R3", "C4", "R4"};
    for (std::size_t i = 0; i < std::size(kNames); ++i)
      if (name == kNames[i]) *targets[i] = changed;
    if (name == "Kphi") loop_parts.Kphi = changed;
    if (name == "Kvco") loop_parts.Kvco = changed;
    SCOPED_TRACE(name);
    ExpectAnalysisFigures(Evaluated(e, changes), AnalyzeLoop(loop_parts, changed_filter));
  }
}

TEST_P(LoopEvaluatorKind, AllocatesNothingAndGivesTheSameFiguresOnManyThreads) {
  const LoopEvaluator e(kParts, Synthesize(kParts, GetParam(), kTargets).filter);
  std::vector<loop::PartChange> changes;
  for (const loop::Part& p : e.Parts()) changes.push_back({p.value, 0.05, -0.7});
  const long counted = allocations;
  const std::vector<double> expected = Evaluated(e, changes);
  ASSERT_GT(allocations, counted);  // the counter sees the vector
  constexpr int kThreads = 4, kRuns = 50;
  std::atomic<int> mismatches{0};
  std::atomic<long> allocated{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      double figures[kFigureCount];
      const long before = allocations;
      for (int i = 0; i < kRuns; ++i) {
        if (e.Evaluate(changes, figures) != 0) ++mismatches;
        for (std::size_t k = 0; k < kFigureCount; ++k)
          if (!(figures[k] == expected[k] || (std::isnan(figures[k]) && std::isnan(expected[k]))))
            ++mismatches;
      }
      allocated += allocations - before;
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(mismatches.load(), 0);
  EXPECT_EQ(allocated.load(), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, LoopEvaluatorKind, EveryFilterKind(), FilterKindTestName);

TEST(LoopEvaluator, PartsAreTheFiltersComponentsThenThePumpAndTheVco) {
  const LoopEvaluator e(kParts, Synthesize(kParts, {FilterForm::kPassive, 4}, kTargets).filter);
  const char* const names[] = {"C1", "C2", "R2", "C3", "R3", "C4", "R4", "Kphi", "Kvco"};
  ASSERT_EQ(e.Parts().size(), std::size(names));
  for (std::size_t k = 0; k < std::size(names); ++k) EXPECT_EQ(e.Parts()[k].name, names[k]);
  EXPECT_EQ(e.Parts()[3].kind, loop::PartKind::kCapacitor);
  EXPECT_EQ(e.Parts()[4].kind, loop::PartKind::kResistor);
  EXPECT_EQ(e.Parts()[7].kind, loop::PartKind::kDetectorGain);
  EXPECT_EQ(e.Parts()[8].kind, loop::PartKind::kVcoGain);
  EXPECT_EQ(e.Parts()[8].value, kParts.Kvco);
}

// scipy_reference.py's "parts changed" loops, each part at value * (1 + tolerance *
// deviation).
TEST(LoopEvaluator, ChangedPartsGiveScipysFigures) {
  Filter third{{FilterForm::kPassive, 3}, {}};
  third.parts.C1 = 102.6e-12, third.parts.C2 = 2.028e-9, third.parts.R2 = 4378.9,
  third.parts.C3 = 7.082e-12, third.parts.R3 = 60.39e3;
  const LoopEvaluator e3(kParts, third);
  const loop::PartChange changes3[] = {
      {102.6e-12, 0.05, 0.7}, {2.028e-9},         {4378.9},          {7.082e-12},
      {60.39e3, 0.01, -0.3},  {5e-3, 0.02, -0.4}, {105e6, 0.2, -0.9}};
  const std::vector<double> f3 = Evaluated(e3, changes3);
  EXPECT_NEAR(f3[0] / 50493.204768, 1, 1e-10);
  EXPECT_NEAR(f3[1], 54.3209990952, 1e-8);
  EXPECT_NEAR(f3[2], 22.9420333928, 1e-8);
  EXPECT_NEAR(f3[3] / 84533.7003005, 1, 1e-10);
  EXPECT_NEAR(f3[4], 2.29345194265, 1e-9);

  Filter second{{FilterForm::kPassive, 2}, {}};
  second.parts.C1 = 145.48e-12, second.parts.C2 = 906.49e-12, second.parts.R2 = 47776;
  const LoopEvaluator e2({1e-3, 60e6, 39200, 200e3}, second);
  const loop::PartChange changes2[] = {
      {145.48e-12}, {906.49e-12, 0.05, -0.5}, {47776}, {1e-3}, {60e6, 0.2, 0.25}};
  const std::vector<double> f2 = Evaluated(e2, changes2);
  EXPECT_NEAR(f2[0] / 10398.6243935, 1, 1e-10);
  EXPECT_NEAR(f2[1], 48.7736535695, 1e-8);
  EXPECT_TRUE(std::isnan(f2[2]));  // the phase tends to -180 deg and never reaches it
  EXPECT_NEAR(f2[3] / 17426.0141926, 1, 1e-10);
  EXPECT_NEAR(f2[4], 2.67796518118, 1e-9);
}

TEST(LoopEvaluator, AnUnstableLoopHasItsNegativeMarginAndNoGainMargin) {
  const LoopEvaluator e(kUnstableParts, UnstableFilter());
  const std::vector<double> f = Evaluated(e, {});
  EXPECT_NEAR(f[1], -23.1496416954, 1e-8);  // scipy_reference.py
  EXPECT_TRUE(std::isnan(f[2]));
}

// The smaller sets are the first figures, the analysis's to the bit.
TEST(LoopEvaluator, SmallerSetsAreTheFirstFiguresAlone) {
  const Filter filter = Synthesize(kParts, {FilterForm::kActive, 3}, kTargets).filter;
  const std::vector<double> all = Evaluated(LoopEvaluator(kParts, filter), {});
  for (const auto& [set, count] :
       {std::pair{FigureSet::kMargins, 3u}, std::pair{FigureSet::kCrossover, 2u}}) {
    const LoopEvaluator e(kParts, filter, set);
    ASSERT_EQ(e.Figures().size(), count);
    EXPECT_EQ(e.Figures()[0].role, loop::FigureRole::kCrossover);
    EXPECT_EQ(e.Figures()[1].role, loop::FigureRole::kPhaseMargin);
    EXPECT_EQ(Evaluated(e, {}), std::vector<double>(all.begin(), all.begin() + count));
  }
}

TEST(LoopEvaluator, ALoopWithoutFiguresGivesItsFailureNumber) {
  const LoopEvaluator e(kUnstableParts, UnstableFilter());
  std::vector<loop::PartChange> changes;
  for (const loop::Part& p : e.Parts()) changes.push_back({p.value});
  // Too few changes, or no place for the figures.
  Evaluated(e, std::span(changes).first(3), error::kIllegalFunctionCall);
  std::vector<double> two(2);
  EXPECT_EQ(e.Evaluate(changes, two), error::kIllegalFunctionCall);
  // A capacitor at 0 or NaN describes no loop.
  changes[0] = {0};
  Evaluated(e, changes, error::kIllegalFunctionCall);
  changes[0] = {NAN};
  Evaluated(e, changes, error::kIllegalFunctionCall);
  // R2 C2 beyond double precision.
  changes[0] = {100e-12};
  changes[1] = {1e300};
  changes[2] = {1e300};
  Evaluated(e, changes, error::kOverflow);
}

}  // namespace
}  // namespace lokr::chargepump
