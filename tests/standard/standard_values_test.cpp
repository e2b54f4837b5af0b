#include "standard/standard_values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "core/failure.h"
#include "engine/bode_sweep.h"
#include "engine/engine_fixtures.h"
#include "engine/performance.h"
#include "engine/synthesis.h"
#include "standard/neighbours.h"

namespace lokr {
namespace {

const ESeries& Series(std::string_view name) { return *FindESeries(name); }

// The figures of typed standard values, as the component screen's S leaves them.
UnityGainPoint TypedValuesFigures(DesignState ds, const StandardCandidate& c) {
  ApplyStandardValues(ds, c);
  AnalyzeDesign(ds);
  return FindUnityGain(ds);
}

void ExpectRankedAndAnalysed(const DesignState& design, const StandardChoice& choice) {
  for (std::size_t i = 0; i < choice.candidates.size(); ++i) {
    const StandardCandidate& c = choice.candidates[i];
    if (i > 0 && c.failure == 0) {
      EXPECT_LE(choice.candidates[i - 1].score, c.score) << i;
    }
    if (c.failure) continue;
    const UnityGainPoint typed = TypedValuesFigures(design, c);
    EXPECT_EQ(c.unity.fo_hz, typed.fo_hz) << i;
    EXPECT_EQ(c.unity.pm_deg, typed.pm_deg) << i;
    const double fo = (double{c.unity.fo_hz} - choice.design.fo_hz) / choice.design.fo_hz;
    const double pm = (double{c.unity.pm_deg} - choice.design.pm_deg) / choice.design.pm_deg;
    EXPECT_NEAR(c.score, fo * fo + pm * pm, 1e-12) << i;
  }
}

// The synthesised 45 deg, 1 kHz loop asks for R1 9007.7 ohms, C1 390.24 nF, C2 64.91 nF.
TEST(ChooseStandardValues, WorkedExampleInE24) {
  const DesignState design = testing::WorkedExampleDesign();
  const StandardChoice choice = ChooseStandardValues(design, Series("E24"), false);
  EXPECT_EQ(choice.R1, design.R1);
  EXPECT_EQ(choice.R2, 1000);
  EXPECT_NEAR(choice.design.fo_hz, 1000, 1);
  EXPECT_NEAR(choice.design.pm_deg, 45, 0.01);
  // Every combination of 8200 | 9100 ohms, 390 | 430 nF and 62 | 68 nF, once.
  ASSERT_EQ(choice.candidates.size(), 8u);
  std::set<std::tuple<float, float, float>> seen;
  for (const StandardCandidate& c : choice.candidates) {
    EXPECT_TRUE(c.R1 == 8200 || c.R1 == 9100) << c.R1;
    EXPECT_TRUE(c.C1 == 3.9e-7f || c.C1 == 4.3e-7f) << c.C1;
    EXPECT_TRUE(c.C2 == 6.2e-8f || c.C2 == 6.8e-8f) << c.C2;
    EXPECT_EQ(c.R2, 1000);
    EXPECT_EQ(c.failure, 0);
    seen.insert({c.R1, c.C1, c.C2});
  }
  EXPECT_EQ(seen.size(), 8u);
  const StandardCandidate& best = choice.candidates.front();
  EXPECT_EQ(std::tie(best.R1, best.C1, best.C2), std::make_tuple(9100.0f, 3.9e-7f, 6.2e-8f));
  EXPECT_NEAR(best.unity.fo_hz, 993.3, 0.1);
  EXPECT_NEAR(best.unity.pm_deg, 45.89, 0.01);
  ExpectRankedAndAnalysed(design, choice);
}

// In E12 the nearest value of each part (8.2 k, 390 nF, 68 nF) loses to a pair with the
// larger C1, whose errors in FO and phase margin cancel better.
TEST(ChooseStandardValues, NearestValuesAreNotTheBestPair) {
  const DesignState design = testing::WorkedExampleDesign();
  const ESeries& e12 = Series("E12");
  const StandardChoice choice = ChooseStandardValues(design, e12, false);
  ASSERT_EQ(choice.candidates.size(), 8u);
  const auto nearest =
      std::make_tuple(NearestSeriesValue(e12, design.R1), NearestSeriesValue(e12, design.C1),
                      NearestSeriesValue(e12, design.C2));
  EXPECT_EQ(nearest, std::make_tuple(8200.0f, 3.9e-7f, 6.8e-8f));
  const StandardCandidate& best = choice.candidates.front();
  EXPECT_EQ(std::tie(best.R1, best.C1, best.C2), std::make_tuple(8200.0f, 4.7e-7f, 6.8e-8f));
  const auto nearest_candidate =
      std::find_if(choice.candidates.begin(), choice.candidates.end(),
                   [&](const auto& c) { return std::tie(c.R1, c.C1, c.C2) == nearest; });
  ASSERT_NE(nearest_candidate, choice.candidates.end());
  EXPECT_GT(nearest_candidate->score, best.score);
  ExpectRankedAndAnalysed(design, choice);
}

// R1 12 kOhm and C1 390 nF are E24 members: only C2 (64 nF) has two neighbours.
TEST(ChooseStandardValues, AMemberIsNotDoubled) {
  const DesignState design = testing::SampleValueDesign();
  const StandardChoice choice = ChooseStandardValues(design, Series("E24"), false);
  ASSERT_EQ(choice.candidates.size(), 2u);
  std::set<float> c2s;
  for (const StandardCandidate& c : choice.candidates) {
    EXPECT_EQ(c.R1, 12000);
    EXPECT_EQ(c.C1, 3.9e-7f);
    c2s.insert(c.C2);
  }
  EXPECT_EQ(c2s, (std::set<float>{6.2e-8f, 6.8e-8f}));
  // All four in the series: the design's own values are the one candidate.
  DesignState all_members = design;
  all_members.C2 = 6.8e-8f;
  const StandardChoice own = ChooseStandardValues(all_members, Series("E24"), false);
  ASSERT_EQ(own.candidates.size(), 1u);
  EXPECT_EQ(own.candidates[0].score, 0);
}

// R2 1100 ohms snaps to 1200 in E12 (1.091 above against 1.1 below); the other three
// follow from the design's time constants with it.
TEST(ChooseStandardValues, SnapR2DerivesTheOthersAgain) {
  DesignState design = testing::SynthesisExampleInputs();
  SynthesizeLoop(design);
  design.R2 = 1100;
  ComponentsFromTimeConstants(design);
  AnalyzeDesign(design);
  const StandardChoice choice = ChooseStandardValues(design, Series("E12"), true);
  EXPECT_EQ(choice.R2, 1200);
  EXPECT_NEAR(double{choice.R2} * choice.C1 / design.T2, 1, 1e-6);
  EXPECT_NEAR(double{choice.R2} * choice.C2 / design.T3, 1, 1e-6);
  EXPECT_NEAR(double{choice.R1} * choice.C1 / design.T1, 1, 1e-6);
  ASSERT_FALSE(choice.candidates.empty());
  for (const StandardCandidate& c : choice.candidates) EXPECT_EQ(c.R2, 1200);
  // Without it R2 stays, and so do the others.
  const StandardChoice kept = ChooseStandardValues(design, Series("E12"), false);
  EXPECT_EQ(kept.R2, 1100);
  EXPECT_EQ(kept.C1, design.C1);
}

// C2 just below C1: the combinations with C2 above C1 have no damping root (failure 5,
// as on the usual path); they are kept, marked and ranked last.
TEST(ChooseStandardValues, FailedCandidatesComeLast) {
  DesignState design = testing::WorkedExampleDesign();
  design.C1 = 4.0e-7f;
  design.C2 = 3.95e-7f;
  const StandardChoice choice = ChooseStandardValues(design, Series("E24"), false);
  ASSERT_EQ(choice.candidates.size(), 8u);
  int failed = 0;
  bool failure_seen = false;
  for (const StandardCandidate& c : choice.candidates) {
    if (c.failure) {
      EXPECT_EQ(c.failure, error::kIllegalFunctionCall);
      EXPECT_GT(c.C2, c.C1);
      ++failed;
      failure_seen = true;
    } else {
      EXPECT_FALSE(failure_seen) << "a failed candidate ranked before a good one";
      EXPECT_LE(c.C2, c.C1);
    }
  }
  EXPECT_EQ(failed, 2);
}

// The chosen candidate on the usual path: its Bode sweep finds FO and PMFO within the
// unity-gain window of the root-found figures.
TEST(ApplyStandardValues, SweepAgreesWithTheRootFoundFigures) {
  DesignState ds = testing::WorkedExampleDesign();
  const StandardChoice choice = ChooseStandardValues(ds, Series("E96"), false);
  const StandardCandidate& best = choice.candidates.front();
  ApplyStandardValues(ds, best);
  EXPECT_EQ(ds.R1, best.R1);
  EXPECT_EQ(ds.C2, best.C2);
  EXPECT_EQ(ds.T1, Store(Real{best.R1} * best.C1));
  EXPECT_EQ(ds.BWT, ds.BW);
  ds.FO = 0;
  SweepBode(ds, StartDecadeFor(ds.BWT), 0, {});
  EXPECT_NEAR(ds.FO / best.unity.fo_hz, 1, 0.02);
  EXPECT_NEAR(ds.PMFO, best.unity.pm_deg, 0.2);
}

}  // namespace
}  // namespace lokr
