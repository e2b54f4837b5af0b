// A gain's pixel row from its double logarithm is the long double formula's row, bit for
// bit, over the gains of random designs' sweeps in every view the keys reach and over
// gains and scales from the whole float range; the long double formula decides where the
// bound cannot, with its failures.

#include "pages/bode_rows.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <iostream>
#include <random>

#include "core/failure.h"
#include "engine/bode_sweep.h"
#include "engine/random_designs.h"
#include "files/config_files.h"
#include "pages/bode_page.h"

namespace lokr::testing {
namespace {

struct RowCheck {
  long rows = 0, fallbacks = 0;

  // The row as the page draws it is the reference one; counts where the bound gave way.
  ::testing::AssertionResult Check(const BodeRows& rows_of_view, float ratio) {
    ++rows;
    const TracedGain gain = TraceGain(ratio);
    if (!ProvenGainRow(rows_of_view, gain.log)) ++fallbacks;
    float reference = 0;
    try {
      reference = ReferenceGainRow(rows_of_view, ratio);
    } catch (const Failure& f) {
      try {
        GainRow(rows_of_view, gain);
      } catch (const Failure& g) {
        if (g.number() == f.number()) return ::testing::AssertionSuccess();
      }
      return ::testing::AssertionFailure() << "the failure differs, ratio " << ratio;
    }
    const float row = GainRow(rows_of_view, gain);
    if (std::bit_cast<std::uint32_t>(row) == std::bit_cast<std::uint32_t>(reference))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "ratio " << ratio << " span " << rows_of_view.db_span
                                         << ": row " << row << ", reference " << reference;
  }

  void Report(const char* what) const {
    std::cout << what << ": " << rows << " rows, " << fallbacks << " from long double\n";
  }
};

TEST(BodeRows, RowsOfRandomSweepsInEveryViewAreTheLongDoubleRows) {
  RandomDesigns designs(4242);
  // PgUp/PgDn move the top by half a span, the arrows scale the span.
  const BodeView views[] = {{120, 60}, {30, 0},  {300, 300}, {90, 45},
                            {150, 75}, {60, 60}, {240, 0},   {15, -7.5f}};
  const PlotColours colours = PlotColoursOf(PlotConfig{});
  GraphicsScreen g;
  RowCheck check;
  for (int i = 0; i < 300; ++i) {
    DesignState ds = designs.Next();
    const float decade = designs.DecadeFor(ds);
    std::vector<PointResponse> points;
    try {
      SweepBode(ds, decade, designs.ClosedLoopSetting(),
                [&](const BodePoint& p) { points.push_back(p.r); });
    } catch (const Failure&) {
      // The points before the failure are drawn.
    }
    for (const BodeView& view : views) {
      const BodeRows rows = DrawBodeFrame(g, view, colours);
      for (const PointResponse& r : points)
        for (const float ratio : {r.GOL, r.ERR, r.CL, r.FLT}) {
          if (!(ratio > 0)) continue;
          ASSERT_TRUE(check.Check(rows, ratio)) << "design " << i;
        }
    }
  }
  check.Report("sweeps");
}

TEST(BodeRows, RowsOfAnyGainAndScaleAreTheLongDoubleRows) {
  std::mt19937_64 rng(77);
  auto positive_float = [&] {
    return std::bit_cast<float>(static_cast<std::uint32_t>(rng() % 0x7F800000u));
  };
  RowCheck check;
  for (int i = 0; i < 200000; ++i) {
    // Zero rows of any size and either sign, spans from the smallest float up.
    const float zero = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
    if (!std::isfinite(zero)) continue;
    const BodeRows rows = ScaleRows(positive_float(), zero);
    ASSERT_TRUE(check.Check(rows, positive_float()));
    // Gains near 1, where the logarithm cancels.
    ASSERT_TRUE(check.Check(
        rows, std::bit_cast<float>(static_cast<std::uint32_t>(0x3F800000u - 64 + rng() % 128))));
  }
  check.Report("any");
}

TEST(BodeRows, AZeroSpanOrGainRaisesTheLongDoubleFailure) {
  RowCheck check;
  EXPECT_TRUE(check.Check(ScaleRows(0, 161), 2));
  EXPECT_THROW(TraceGain(0), Failure);
  try {
    TraceGain(0);
  } catch (const Failure& f) {
    EXPECT_EQ(f.number(), error::kIllegalFunctionCall);
  }
}

}  // namespace
}  // namespace lokr::testing
