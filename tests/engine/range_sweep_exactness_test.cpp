// SweepRange against its long double formula written out here, over random ranges: every
// point's frequency, angular frequency and response must be the same bit for bit, and a
// range the formula fails on must raise the same failure.

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <vector>

#include "core/checked_math.h"
#include "core/failure.h"
#include "engine/design_state.h"
#include "engine/engine_fixtures.h"
#include "engine/frequency_response.h"
#include "engine/range_sweep.h"

namespace lokr {
namespace {

std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }
std::array<std::uint32_t, 5> Bits(const PointResponse& r) {
  return {Bits(r.GOL), Bits(r.ERR), Bits(r.CL), Bits(r.FLT), Bits(r.PHM)};
}

struct RangeRecord {
  std::vector<BodePoint> points;
  int failure = 0;
};

// f(i) = from * (to/from)^((i-1)/(count-1)) with one long double power a point, w = 2*PI*f,
// each stored, and the long double model at each point.
RangeRecord ReferenceRange(const DesignState& ds, double from, double to, int count) {
  RangeRecord rec;
  try {
    DesignState copy = ds;
    const SweepModel model(copy);
    const Real ratio = Div(Real{to}, from);
    for (int i = 1; i <= count; ++i) {
      const Real step = count == 1 ? 0 : Real(i - 1) / (count - 1);
      const float f = Store(Real{from} * Checked(std::pow(ratio, step)));
      const float w = Store(Real{f} * 2 * copy.PI);
      rec.points.push_back({i, f, w, model.EvaluateReference(copy, f, w, 0)});
    }
  } catch (const Failure& e) {
    rec.failure = e.number();
  }
  return rec;
}

RangeRecord Swept(const DesignState& ds, double from, double to, int count) {
  RangeRecord rec;
  try {
    rec.points = SweepRange(ds, from, to, count, 0);
  } catch (const Failure& e) {
    rec.failure = e.number();
  }
  return rec;
}

struct Tally {
  long ranges = 0, frequencies = 0, fell_back = 0, failed = 0;
};

void Compare(const DesignState& ds, double from, double to, int count, Tally& tally) {
  SCOPED_TRACE(::testing::Message() << "from " << from << " to " << to << " count " << count);
  const RangeRecord want = ReferenceRange(ds, from, to, count);
  const RangeRecord got = Swept(ds, from, to, count);
  ++tally.ranges;
  ASSERT_EQ(got.failure, want.failure);
  if (want.failure != 0) {
    ++tally.failed;
    return;
  }
  ASSERT_EQ(got.points.size(), want.points.size());
  const RangeFrequencies fast(from, to, count);
  for (std::size_t k = 0; k < want.points.size(); ++k) {
    const BodePoint &g = got.points[k], &w = want.points[k];
    ASSERT_EQ(g.i, w.i);
    ASSERT_EQ(Bits(g.f), Bits(w.f)) << "f at point " << w.i;
    ASSERT_EQ(Bits(g.w), Bits(w.w)) << "w at point " << w.i;
    ASSERT_EQ(Bits(g.r), Bits(w.r)) << "response at point " << w.i;
    float f;
    ++tally.frequencies;
    if (!fast.TryFast(w.i, f)) {
      ++tally.fell_back;
    } else {
      ASSERT_EQ(Bits(f), Bits(w.f)) << "double path at point " << w.i;
    }
  }
}

double Decades(std::mt19937& rng, double low, double high) {
  return std::pow(10.0, std::uniform_real_distribution<double>(low, high)(rng));
}

// From and to anywhere a float reaches, either way round, spans from a hair to hundreds
// of decades; counts of 1, 2 and up to a long sweep.
TEST(RangeSweepExactness, RandomRangesMatchTheLongDoubleFormula) {
  const DesignState ds = testing::SynthesisExampleDesign();
  std::mt19937 rng(20270103);
  std::uniform_int_distribution<int> kind(0, 9), points(3, 600);
  Tally tally;
  for (int n = 0; n < 1500 && !HasFatalFailure(); ++n) {
    const double from = Decades(rng, -12, 12);
    double to;
    switch (kind(rng)) {
      case 0:
        to = from * (1 + Decades(rng, -15, -5));
        break;  // a hair apart
      case 1:
        to = from * Decades(rng, -300, 300);
        break;  // far beyond a float
      case 2:
        to = Decades(rng, -44, 38);
        break;  // anywhere a float reaches
      default:
        to = from * Decades(rng, -8, 8);
        break;  // either way round
    }
    const int c = kind(rng);
    const int count = c == 0 ? 1 : c == 1 ? 2 : points(rng);
    Compare(ds, from, to, count, tally);
  }
  std::printf("%ld ranges (%ld failed), %ld frequencies, %ld left to long double\n", tally.ranges,
              tally.failed, tally.frequencies, tally.fell_back);
  EXPECT_LT(tally.fell_back * 2, tally.frequencies);  // the double path takes most
}

// Ranges the long double formula fails on, or whose quotient only long double holds; and
// two ranges, found among a hundred million points, where the double formula without its
// bound stores another frequency than long double (at points 160 and 324).
TEST(RangeSweepExactness, EdgeRangesMatchTheFormulaFailuresIncluded) {
  const DesignState ds = testing::SynthesisExampleDesign();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double from, to;
    int count;
  } cases[] = {
      {0, 1000, 5},
      {0, 1000, 1},
      {10, inf, 3},
      {10, -inf, 3},
      {10, std::nan(""), 3},
      {10, -1000, 1},
      {10, -1000, 3},
      {10, 0, 3},
      {1e-300, 1e300, 50},
      {1e300, 1e-300, 50},
      {1e39, 1e3, 4},
      {1e3, 1e39, 4},
      {1e-50, 1e3, 4},
      {1e3, 1e3, 7},
      {-10, -1000, 4},
      {1e-200, 1e-150, 3},
      {0x1.a74952p+5, 0x1.dc1a6cp+17, 295},
      {0x1.14c81p+2, 0x1.4163c2p-23, 557},
  };
  Tally tally;
  for (const auto& c : cases) {
    Compare(ds, c.from, c.to, c.count, tally);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace lokr
