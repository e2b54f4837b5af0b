// The fast Bode sweep against the long double one over random designs from the whole
// range the entry screens accept: every float of every point, the fields each point
// leaves, the failure and where it happens must be the same.
//
// LOKR_SWEEP_POINTS sets how many points (500 a sweep) are compared; CI runs the
// default. The full proof, about a minute:
//   LOKR_SWEEP_POINTS=1000000 ./lokr_tests --gtest_filter='SweepExactness.*'

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/checked_math.h"
#include "core/failure.h"
#include "engine/bode_sweep.h"
#include "engine/design_state.h"
#include "engine/engine_fixtures.h"
#include "engine/fast_response.h"
#include "engine/frequency_response.h"
#include "engine/performance.h"
#include "engine/random_designs.h"
#include "engine/synthesis.h"

namespace lokr {
namespace {

using testing::RandomDesigns;

constexpr long kDefaultPoints = 200000;

long PointsToCompare() {
  const char* text = std::getenv("LOKR_SWEEP_POINTS");
  if (text == nullptr) return kDefaultPoints;
  const long n = std::strtol(text, nullptr, 10);
  return n > 0 ? n : kDefaultPoints;
}

// What a sweep shows and leaves: every point with the fields it leaves behind, the
// design afterwards, and the failure that ended it.
struct PointRecord {
  int i;
  float f, w, GOL, ERR, CL, FLT, PHM;
  float ds_GOL, ds_PHL, ds_FO, ds_PMFO;
};

struct SweepRecord {
  std::vector<PointRecord> points;
  DesignState after;
  int failure = 0;
};

SweepRecord Record(DesignState ds, float decade, int closed_loop_times_n, SweepPath path) {
  SweepRecord rec;
  rec.points.reserve(kBodeSweepPoints);
  try {
    SweepBode(
        ds, decade, closed_loop_times_n,
        [&](const BodePoint& p) {
          rec.points.push_back({p.i, p.f, p.w, p.r.GOL, p.r.ERR, p.r.CL, p.r.FLT, p.r.PHM, ds.GOL,
                                ds.PHL, ds.FO, ds.PMFO});
        },
        path);
  } catch (const Failure& e) {
    rec.failure = e.number();
  }
  rec.after = ds;
  return rec;
}

bool SameBits(const void* a, const void* b, std::size_t n) { return std::memcmp(a, b, n) == 0; }

// How many of the recorded points the fast path vouches for on its own.
long FastPoints(DesignState ds, const SweepRecord& rec, int closed_loop_times_n) {
  try {
    AnalyzeDesign(ds);
    const LoopCoefficients c = ComputeLoopCoefficients(ds);
    const fast::FastTerms terms = fast::PrepareFastTerms(ds);
    long n = 0;
    fast::FastPoint p;
    for (const PointRecord& r : rec.points)
      n += fast::TryEvaluateFast(ds, c, terms, r.f, r.w, closed_loop_times_n, p) ? 1 : 0;
    return n;
  } catch (const Failure&) {
    return 0;
  }
}

// Every number bit for bit (PI and the floats up to KL lie packed), then the rest.
bool SameState(const DesignState& a, const DesignState& b) {
  return SameBits(&a, &b, offsetof(DesignState, WarningsAcknowledged)) &&
         a.WarningsAcknowledged == b.WarningsAcknowledged && a.WarningCode == b.WarningCode;
}

TEST(SweepExactness, FastSweepStoresTheLongDoubleFloatsOverRandomDesigns) {
  const long wanted = PointsToCompare();
  RandomDesigns designs(20240917);
  long compared = 0, sweeps = 0, failed_sweeps = 0, complete_sweeps = 0, fast_points = 0;
  while (compared < wanted) {
    const DesignState ds = designs.Next();
    const float decade = designs.DecadeFor(ds);
    const int closed_loop = designs.ClosedLoopSetting();
    const SweepRecord slow = Record(ds, decade, closed_loop, SweepPath::kReference);
    const SweepRecord fast = Record(ds, decade, closed_loop, SweepPath::kFast);
    ++sweeps;
    ASSERT_EQ(slow.points.size(), fast.points.size()) << "sweep " << sweeps;
    for (std::size_t k = 0; k < slow.points.size(); ++k)
      ASSERT_TRUE(SameBits(&slow.points[k], &fast.points[k], sizeof(PointRecord)))
          << "sweep " << sweeps << " decade " << decade << " point " << k + 1;
    ASSERT_EQ(slow.failure, fast.failure) << "sweep " << sweeps;
    ASSERT_TRUE(SameState(slow.after, fast.after)) << "sweep " << sweeps;
    compared += static_cast<long>(slow.points.size()) + (slow.failure != 0 ? 1 : 0);
    fast_points += FastPoints(ds, slow, closed_loop);
    if (slow.failure != 0) ++failed_sweeps;
    if (slow.points.size() == kBodeSweepPoints) ++complete_sweeps;
  }
  // The random designs must reach both outcomes and both paths, or the comparison proves
  // less than it says.
  EXPECT_GT(failed_sweeps, 0);
  EXPECT_GT(complete_sweeps, 0);
  EXPECT_GT(fast_points, compared / 2);
  EXPECT_LT(fast_points, compared);
  std::printf("%ld points in %ld sweeps compared (%ld ended by a failure, %ld points fast)\n",
              compared, sweeps, failed_sweeps, fast_points);
}

// Designs at the edges of the fast path: an exact zero divider exponent (N = 1), a
// negative one (N below 1, as the old-design entry allows), an attenuation that
// underflows to 0 and floors GOL, sweeps that overflow part of the way, an analysis that
// fails before the first point (C2 above C1), decades at both ends of the arrow keys and
// beyond, and PI other than the double nearest pi.
TEST(SweepExactness, EdgeDesignsGiveTheLongDoubleResults) {
  struct Case {
    const char* name;
    void (*spoil)(DesignState&);
    float decade;
  };
  const Case cases[] = {
      {"worked example", [](DesignState&) {}, 4},
      {"N = 1", [](DesignState& ds) { ds.N = 1; }, 4},
      {"N = 0.5", [](DesignState& ds) { ds.N = 0.5f; }, 4},
      {"N = 0.5, FR = 1", [](DesignState& ds) { ds.N = 0.5f, ds.FR = 1; }, 4},
      {"FR = 1", [](DesignState& ds) { ds.FR = 1; }, 4},
      {"BO = BV = 1", [](DesignState& ds) { ds.BO = ds.BV = 1; }, 9},
      {"C2 above C1", [](DesignState& ds) { ds.C2 = ds.C1 * 4; }, 4},
      {"KO 1E12", [](DesignState& ds) { ds.KO = 1.0E12f; }, 4},
      {"decade -1", [](DesignState&) {}, -1},
      {"decade 9", [](DesignState&) {}, 9},
      {"decade 30", [](DesignState&) {}, 30},
      {"PI rounded", [](DesignState& ds) { ds.PI = 3.14159; }, 4},
  };
  for (const Case& c : cases) {
    DesignState ds = testing::SynthesisExampleDesign();
    c.spoil(ds);
    for (int closed_loop : {0, 1}) {
      const SweepRecord slow = Record(ds, c.decade, closed_loop, SweepPath::kReference);
      const SweepRecord fast = Record(ds, c.decade, closed_loop, SweepPath::kFast);
      ASSERT_EQ(slow.points.size(), fast.points.size()) << c.name;
      for (std::size_t k = 0; k < slow.points.size(); ++k)
        EXPECT_TRUE(SameBits(&slow.points[k], &fast.points[k], sizeof(PointRecord)))
            << c.name << " point " << k + 1;
      EXPECT_EQ(slow.failure, fast.failure) << c.name;
      EXPECT_TRUE(SameState(slow.after, fast.after)) << c.name;
    }
  }
}

// The speed rests on the fast path taking the points of an ordinary design itself.
TEST(SweepExactness, FastPathTakesEveryPointOfTheWorkedExample) {
  const DesignState ds = testing::SynthesisExampleDesign();
  const SweepRecord rec = Record(ds, StartDecadeFor(ds.BWT), 0, SweepPath::kReference);
  ASSERT_EQ(rec.points.size(), static_cast<std::size_t>(kBodeSweepPoints));
  EXPECT_EQ(FastPoints(ds, rec, 0), kBodeSweepPoints);
  EXPECT_EQ(FastPoints(ds, rec, 1), kBodeSweepPoints);
}

}  // namespace
}  // namespace lokr
