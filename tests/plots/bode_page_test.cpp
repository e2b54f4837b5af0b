// The Bode page drawn whole from a finished analysis is the page the analysis draws in its
// hooks, phase by phase, over random designs and views: the same pixels, text cells and
// clip rectangle. So are the pages of the analysis run again with the warnings
// acknowledged, which the plot screen shows for a finished design: the command line draws
// its screen page from its own run.

#include "pages/bode_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "core/failure.h"
#include "engine/design_analysis.h"
#include "engine/random_designs.h"
#include "files/config_files.h"
#include "pages/step_page.h"
#include "plots/plot_fixtures.h"

namespace lokr::testing {
namespace {

constexpr int kDesigns = 1500;

::testing::AssertionResult SamePage(const GraphicsScreen& a, const GraphicsScreen& b) {
  if (!std::equal(a.pixels(), a.pixels() + kGraphicsWidth * kGraphicsHeight, b.pixels()))
    return ::testing::AssertionFailure() << "pixels differ";
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column) {
      const TextOverlayCell& x = a.Overlay(row, column);
      const TextOverlayCell& y = b.Overlay(row, column);
      if (x.set != y.set || x.ch != y.ch || x.fg != y.fg || x.bg != y.bg)
        return ::testing::AssertionFailure() << "text cell " << row << "," << column;
    }
  const GraphicsScreen::Rect p = a.clip(), q = b.clip();
  if (a.has_clip() != b.has_clip() || p.x1 != q.x1 || p.y1 != q.y1 || p.x2 != q.x2 || p.y2 != q.y2)
    return ::testing::AssertionFailure() << "clip rectangles differ";
  return ::testing::AssertionSuccess();
}

struct DrawnAnalysis {
  bool shown = false;  // completed, the whole page drawn
  std::vector<BodePoint> sweep;
};

// The analysis with the page drawn in its hooks, as the plot screen draws it; every box
// answered with Enter, or F10 while corrections are few.
DrawnAnalysis AnalyseOnPage(GraphicsScreen& g, DesignState& ds, const BodeView& view, float decade,
                            int closed_loop, const PlotColours& colours) {
  DrawnAnalysis a;
  BodeRows rows{};
  int corrections = 0;
  LoopAnalysisHooks hooks;
  hooks.before_sweep = [&] {
    g.Clear();
    a.sweep.clear();
    rows = DrawBodeFrame(g, view, colours);
  };
  hooks.each_point = [&](const BodePoint& p) {
    DrawBodePoint(g, ds, rows, p);
    a.sweep.push_back(p);
  };
  hooks.after_figures = [&] { DrawBodeLabels(g, decade); };
  hooks.answer = [&](Warning) {
    return ++corrections < 8 ? WarningAnswer::kF10 : WarningAnswer::kEnter;
  };
  try {
    a.shown = AnalyzeLoop(ds, decade, closed_loop, hooks) == LoopAnalysisOutcome::kCompleted;
  } catch (const Failure&) {
    a.shown = false;
  }
  return a;
}

TEST(BodePage, DrawnWholeFromTheAnalysisIsThePageDrawnInItsHooks) {
  RandomDesigns designs(9090);
  std::mt19937_64 rng(31);
  const BodeView views[] = {{120, 60}, {30, 0}, {300, 300}, {90, 45}, {150, 75}, {60, 60}};
  const PlotColours colours = PlotColoursOf(PlotConfig{});
  GraphicsScreen hooked, whole, again;
  int shown = 0;
  for (int i = 0; i < kDesigns; ++i) {
    DesignState ds = designs.Next();
    const float decade = designs.DecadeFor(ds);
    const int closed_loop = designs.ClosedLoopSetting();
    const BodeView view = views[rng() % std::size(views)];
    const DrawnAnalysis first = AnalyseOnPage(hooked, ds, view, decade, closed_loop, colours);
    if (!first.shown) continue;
    ++shown;
    whole.Clear();
    DrawBodePage(whole, ds, view, decade, colours, first.sweep);
    ASSERT_TRUE(SamePage(whole, hooked)) << "design " << i;
    // The points traced, as the plot screen keeps them for another view.
    std::vector<BodeTracePoint> traced;
    for (const BodePoint& p : first.sweep) traced.push_back(TraceOf(p));
    whole.Clear();
    DrawBodePage(whole, ds, view, decade, colours, traced);
    ASSERT_TRUE(SamePage(whole, hooked)) << "design " << i;

    DesignState acknowledged = ds;
    acknowledged.WarningsAcknowledged = true;
    ASSERT_TRUE(AnalyseOnPage(again, acknowledged, view, decade, closed_loop, colours).shown)
        << "design " << i;
    ASSERT_TRUE(SamePage(whole, again)) << "design " << i;
    whole.Clear();
    DrawStepPage(whole, ds, colours);
    again.Clear();
    DrawStepPage(again, acknowledged, colours);
    ASSERT_TRUE(SamePage(whole, again)) << "design " << i;
  }
  EXPECT_GT(shown, kDesigns / 4);
}

}  // namespace
}  // namespace lokr::testing
