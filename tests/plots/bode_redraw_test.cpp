// A new view of the Bode plot drawn from the last analysis: no analysis runs, and the
// page, the design and the screens' state are those an analysis would leave. A changed
// design, decade or closed-loop setting is analysed again.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "platform/key_code.h"
#include "plots/bode_plot.h"
#include "plots/plot_fixtures.h"

namespace lokr::testing {
namespace {

::testing::AssertionResult SamePage(const GraphicsScreen& a, const GraphicsScreen& b) {
  if (!std::equal(a.pixels(), a.pixels() + kGraphicsWidth * kGraphicsHeight, b.pixels()))
    return ::testing::AssertionFailure() << "pixels differ";
  for (int row = 1; row <= 25; ++row)
    if (CellText(a, row, 1, 80) != CellText(b, row, 1, 80))
      return ::testing::AssertionFailure() << "text row " << row << " differs";
  const GraphicsScreen::Rect p = a.clip(), q = b.clip();
  if (a.has_clip() != b.has_clip() || p.x1 != q.x1 || p.y1 != q.y1 || p.x2 != q.x2 || p.y2 != q.y2)
    return ::testing::AssertionFailure() << "clip rectangles differ";
  return ::testing::AssertionSuccess();
}

bool SameDesign(const DesignState& a, const DesignState& b) {
  return std::memcmp(&a, &b, offsetof(DesignState, WarningsAcknowledged)) == 0 &&
         a.WarningsAcknowledged == b.WarningsAcknowledged && a.WarningCode == b.WarningCode;
}

// The plot analysed afresh in a session of its own, from the design `ds` and what `like`
// draws it in.
struct FreshPlot {
  FreshPlot(const DesignState& ds, const App& like) {
    s.app().ds = ds;
    s.app().start_decade = like.start_decade;
    s.app().bode_view = like.bode_view;
    s.app().plot_config = like.plot_config;
    EXPECT_EQ(DrawBodePlot(s.app()), BodeOutcome::kShown);
  }
  ScriptedSession s;
};

class BodeRedraw : public ::testing::Test {
 protected:
  void SetUp() override {
    SetWorkedExample(app().ds);
    app().start_decade = StartDecadeFor(app().ds.BWT);
    ASSERT_EQ(DrawBodePlot(app(), record), BodeOutcome::kShown);
    ASSERT_EQ(record.analyses, 1);
  }
  App& app() { return s.app(); }
  // Redraws and expects the page and state an analysis in a fresh session leaves.
  void ExpectRedrawnAsAnalysed(const char* what) {
    const DesignState before = app().ds;
    app().plot_showing = 1;
    app().warning_result = 1;
    ASSERT_EQ(RedrawBodePlot(app(), record), BodeOutcome::kShown) << what;
    FreshPlot fresh(before, app());
    EXPECT_TRUE(SamePage(app().con.graphics(), fresh.s.app().con.graphics())) << what;
    EXPECT_TRUE(SameDesign(app().ds, fresh.s.app().ds)) << what;
    EXPECT_TRUE(app().con.graphics_mode()) << what;
    EXPECT_EQ(app().plot_showing, 0) << what;
    EXPECT_EQ(app().warning_result, 0) << what;
  }
  ScriptedSession s;
  BodeAnalysisRecord record;
};

TEST_F(BodeRedraw, ANewViewIsDrawnWithoutAnalysing) {
  for (const BodeView view : {BodeView{90, 45}, BodeView{90, 90}, BodeView{300, 0},
                              BodeView{30, 15}, BodeView{120, 60}}) {
    app().bode_view = view;
    ExpectRedrawnAsAnalysed("view");
  }
  EXPECT_EQ(record.analyses, 1);
}

TEST_F(BodeRedraw, AChangedDesignDecadeOrSettingIsAnalysedAgain) {
  app().ds.KA = 2;  // warning 5 would follow; acknowledged, it stays in the design
  app().ds.WarningsAcknowledged = true;
  ExpectRedrawnAsAnalysed("design");
  EXPECT_EQ(record.analyses, 2);

  app().start_decade = 5;
  ExpectRedrawnAsAnalysed("decade");
  EXPECT_EQ(record.analyses, 3);

  app().plot_config.ClosedLoopTimesN = 1;
  ExpectRedrawnAsAnalysed("closed-loop setting");
  EXPECT_EQ(record.analyses, 4);

  app().bode_view = {150, 75};
  ExpectRedrawnAsAnalysed("view after them");
  EXPECT_EQ(record.analyses, 4);

  // One bit of one figure is enough.
  app().ds.GMH = std::nextafter(app().ds.GMH, 0.0f);
  ExpectRedrawnAsAnalysed("one bit");
  EXPECT_EQ(record.analyses, 5);
}

// After boxes and a correction, the new view is the page of the corrected design with no
// box over it, and the design keeps what the boxes left in it.
TEST_F(BodeRedraw, AfterTheBoxesANewViewShowsNoBox) {
  ScriptedSession session;
  App& a = session.app();
  SetWorkedExample(a.ds);
  a.ds.KO = 1000;  // warning 1: F10 raises KO tenfold
  a.ds.KA = 2;     // then warning 5, answered with Enter
  a.start_decade = StartDecadeFor(a.ds.BWT);
  session.script().Key(key::kF10).Key(key::kEnter);
  BodeAnalysisRecord boxes;
  ASSERT_EQ(DrawBodePlot(a, boxes), BodeOutcome::kShown);
  ASSERT_EQ(a.ds.KO, 10000.0f);
  ASSERT_TRUE(a.ds.WarningsAcknowledged);
  a.bode_view = {60, 30};
  const DesignState before = a.ds;
  ASSERT_EQ(RedrawBodePlot(a, boxes), BodeOutcome::kShown);
  EXPECT_EQ(boxes.analyses, 1);
  EXPECT_FALSE(WarningBoxShown(a.con.graphics()));
  FreshPlot fresh(before, a);
  EXPECT_TRUE(SamePage(a.con.graphics(), fresh.s.app().con.graphics()));
  EXPECT_TRUE(SameDesign(a.ds, fresh.s.app().ds));
}

}  // namespace
}  // namespace lokr::testing
