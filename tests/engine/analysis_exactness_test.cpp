// The design's analysis in double where proven exact stores the long double analysis's
// floats, every field of the design bit for bit, and fails alike, over random designs from
// the whole range the entry screens accept and their components drawn wild.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <random>

#include "core/failure.h"
#include "engine/design_state.h"
#include "engine/performance.h"
#include "engine/random_designs.h"

namespace lokr {
namespace {

struct AnalysisRecord {
  DesignState after;
  int failure = 0;
};

template <typename Analysis>
AnalysisRecord Analysed(DesignState ds, Analysis analyse) {
  AnalysisRecord rec;
  try {
    analyse(ds);
  } catch (const Failure& e) {
    rec.failure = e.number();
  }
  rec.after = ds;
  return rec;
}

TEST(AnalysisExactness, FastAnalysisStoresTheLongDoubleFloatsOverRandomDesigns) {
  testing::RandomDesigns designs(777);
  std::mt19937_64 rng(3);
  long completed = 0, failed = 0;
  for (int i = 0; i < 200000; ++i) {
    DesignState ds = designs.Next();
    // Now and then a part at zero or below, or T3 above T2: the analysis's own failures.
    switch (rng() % 16) {
      case 0:
        ds.C2 = ds.C1 * 2;
        break;
      case 1:
        ds.N = 0;
        break;
      case 2:
        ds.R1 = -ds.R1;
        break;
      case 3:
        ds.C1 = 0;
        break;
      default:
        break;
    }
    const AnalysisRecord slow = Analysed(ds, AnalyzeDesignReference);
    const AnalysisRecord fast = Analysed(ds, [](DesignState& d) { AnalyzeDesign(d); });
    ASSERT_EQ(slow.failure, fast.failure) << "design " << i;
    ASSERT_EQ(std::memcmp(&slow.after, &fast.after, offsetof(DesignState, WarningsAcknowledged)), 0)
        << "design " << i;
    ++(slow.failure ? failed : completed);
  }
  EXPECT_GT(completed, 0);
  EXPECT_GT(failed, 0);
  std::printf("%ld analyses completed, %ld failed\n", completed, failed);
}

// The same for the figures after the warning-7 check, from analysed designs and their
// detectors' KL, warnings taken as acknowledged.
TEST(AnalysisExactness, FastFinishedFiguresAreTheLongDoubleFiguresOverRandomDesigns) {
  testing::RandomDesigns designs(778);
  long completed = 0, failed = 0;
  for (int i = 0; i < 200000; ++i) {
    DesignState ds = designs.Next();
    ds.WarningsAcknowledged = true;
    try {
      AnalyzeDesignReference(ds);
      ComputePerformanceFigures(ds);
    } catch (const Failure&) {
      // Finished as far as it went: the figures after the check start from there.
    }
    const AnalysisRecord slow = Analysed(ds, FinishPerformanceFiguresReference);
    const AnalysisRecord fast = Analysed(ds, [](DesignState& d) { FinishPerformanceFigures(d); });
    ASSERT_EQ(slow.failure, fast.failure) << "design " << i;
    ASSERT_EQ(std::memcmp(&slow.after, &fast.after, offsetof(DesignState, WarningsAcknowledged)), 0)
        << "design " << i;
    ++(slow.failure ? failed : completed);
  }
  EXPECT_GT(completed, 0);
  EXPECT_GT(failed, 0);
  std::printf("%ld finished, %ld failed\n", completed, failed);
}

}  // namespace
}  // namespace lokr
