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
#include <random>
#include <vector>

#include "core/checked_math.h"
#include "core/failure.h"
#include "engine/bode_sweep.h"
#include "engine/design_state.h"
#include "engine/engine_fixtures.h"
#include "engine/fast_response.h"
#include "engine/frequency_response.h"
#include "engine/performance.h"
#include "engine/synthesis.h"

namespace lokr {
namespace {

constexpr long kDefaultPoints = 200000;

long PointsToCompare() {
  const char* text = std::getenv("LOKR_SWEEP_POINTS");
  if (text == nullptr) return kDefaultPoints;
  const long n = std::strtol(text, nullptr, 10);
  return n > 0 ? n : kDefaultPoints;
}

class RandomDesigns {
 public:
  explicit RandomDesigns(unsigned seed) : rng_(seed) {}

  // A new design as the parameter entry stores it, synthesised with a chosen R2; or an
  // old design typed as components. One in ten draws its values from far outside
  // any sensible loop, where the sweep overflows and fails part of the way.
  DesignState Next() {
    DesignState ds;
    ResetDesignState(ds);
    wild_ = Uniform(0, 1) < 0.1;
    ds.KV = Store(Real{Decades(0, 9)} * 2 * ds.PI);
    ds.KD = Decades(-3, 2);
    ds.DetectorType = static_cast<float>(1 + static_cast<int>(Uniform(0, 6)) % 6);
    ds.KA = Decades(-2, 3);
    ds.N = Uniform(0, 1) < 0.1 ? 1.0f : Decades(0, 6);
    ds.BV = Decades(2, 9);
    ds.KO = Decades(2, 7);
    ds.BO = Decades(0, 6);
    ds.FR = Decades(1, 9);
    if (Uniform(0, 1) < 0.5) {
      ds.R1 = Decades(1, 8);
      ds.C1 = Decades(-13, -3);
      ds.R2 = Decades(1, 7);
      // C2 below C1 keeps T3 below T2, which the damping factor needs.
      ds.C2 = static_cast<float>(ds.C1 * std::pow(10.0, Uniform(-4, 0)));
      return ds;
    }
    ds.PM = static_cast<float>(Uniform(0.03, 89.97));
    ds.PMR = Store(Div(ds.PM, ds.DegPerRad));
    ds.BW = Decades(-2, 7);
    ds.BWT = ds.BW;
    ds.FO = ds.BW;
    ds.WC = Store(Real{ds.BW} * ds.PI * 2);
    try {
      SynthesizeLoop(ds);
      ds.R2 = Decades(1, 7);
      ComponentsFromTimeConstants(ds);
    } catch (const Failure&) {
      // The new-design chain would show the error; the components stay as they came.
    }
    return ds;
  }

  // The plot's own start decade, or one the arrow keys reach.
  float DecadeFor(const DesignState& ds) {
    if (Uniform(0, 1) < 0.5) return static_cast<float>(static_cast<int>(Uniform(-1, 10)));
    DesignState analysed = ds;
    try {
      AnalyzeDesign(analysed);
    } catch (const Failure&) {
      return 4;
    }
    return StartDecadeFor(analysed.BWT);
  }

  int ClosedLoopSetting() { return Uniform(0, 1) < 0.5 ? 0 : 1; }

 private:
  double Uniform(double lo, double hi) { return std::uniform_real_distribution<>(lo, hi)(rng_); }
  float Decades(double lo, double hi) {
    if (wild_) return static_cast<float>(std::pow(10.0, Uniform(-30, 30)));
    return static_cast<float>(std::pow(10.0, Uniform(lo, hi)));
  }

  std::mt19937_64 rng_;
  bool wild_ = false;
};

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
