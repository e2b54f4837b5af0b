// The unity-gain root search with its gains in double where proven exact lands on the
// same FO and phase margin, leaves the same fields and fails alike as the search in long
// double throughout, over random designs from the whole range the entry screens accept.

#include <gtest/gtest.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/failure.h"
#include "engine/design_state.h"
#include "engine/performance.h"
#include "engine/random_designs.h"
#include "engine/unity_gain.h"

namespace lokr {
namespace {

struct SearchRecord {
  UnityGainPoint point{};
  DesignState after;
  int failure = 0;
};

SearchRecord Search(DesignState ds, SweepPath path) {
  SearchRecord rec;
  try {
    AnalyzeDesign(ds);
    rec.point = FindUnityGain(ds, path);
  } catch (const Failure& e) {
    rec.failure = e.number();
  }
  rec.after = ds;
  return rec;
}

TEST(UnityGainExactness, FastGainsFindTheLongDoubleCrossingOverRandomDesigns) {
  testing::RandomDesigns designs(5150);
  long found = 0, failed = 0;
  for (int i = 0; i < 40000; ++i) {
    const DesignState ds = designs.Next();
    const SearchRecord slow = Search(ds, SweepPath::kReference);
    const SearchRecord fast = Search(ds, SweepPath::kFast);
    ASSERT_EQ(slow.failure, fast.failure) << "design " << i;
    ASSERT_EQ(std::bit_cast<std::uint32_t>(slow.point.fo_hz),
              std::bit_cast<std::uint32_t>(fast.point.fo_hz))
        << "design " << i;
    ASSERT_EQ(std::bit_cast<std::uint32_t>(slow.point.pm_deg),
              std::bit_cast<std::uint32_t>(fast.point.pm_deg))
        << "design " << i;
    ASSERT_EQ(std::memcmp(&slow.after, &fast.after, offsetof(DesignState, WarningsAcknowledged)), 0)
        << "design " << i;
    ++(slow.failure ? failed : found);
  }
  // Both outcomes, or the comparison proves less than it says.
  EXPECT_GT(found, 0);
  EXPECT_GT(failed, 0);
  std::printf("%ld crossings found, %ld searches failed\n", found, failed);
}

}  // namespace
}  // namespace lokr
