// The plot screen's key loop: view keys and their limits, the step-response toggle,
// the screen dump and the way on to the results page.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/key_code.h"
#include "plots/bode_plot.h"
#include "plots/plot_fixtures.h"
#include "printout/dump_stream.h"

namespace lokr::testing {
namespace {

std::vector<uint8_t> Pixels(const GraphicsScreen& g) {
  return {g.pixels(), g.pixels() + kGraphicsWidth * kGraphicsHeight};
}

// The Bode plot of the worked example drawn afresh in a session of its own.
std::vector<uint8_t> FreshBodePlot(float decade, float db_span, float top_db) {
  ScriptedSession s;
  SetWorkedExample(s.app().ds);
  s.app().bode_view = {db_span, top_db};
  s.app().start_decade = decade;
  EXPECT_EQ(DrawBodePlot(s.app()), BodeOutcome::kShown);
  return Pixels(s.app().con.graphics());
}

class PlotKeys : public ::testing::Test {
 protected:
  void SetUp() override { SetWorkedExample(s.app().ds); }
  DesignState& ds() { return s.app().ds; }
  ScriptedSession s;
};

struct ViewKeyCase {
  const char* what;
  int key;
  float db_span, top_db;
  int decade_steps;  // Left (negative) or Right presses before the key
  bool redraws;
  float want_span, want_top, want_decade;
};

TEST_F(PlotKeys, ViewKeysMoveTheViewWithinItsLimits) {
  const ViewKeyCase cases[] = {
      {"Up", key::kUp, 120, 60, 0, true, 90, 45, 4},
      {"Up at 30", key::kUp, 30, 15, 0, false, 30, 15, 4},
      {"Down", key::kDown, 120, 60, 0, true, 150, 75, 4},
      {"Down at 300", key::kDown, 300, 150, 0, false, 300, 150, 4},
      {"PgDn", key::kPgDn, 120, 60, 0, true, 120, 0, 4},
      {"PgDn at the top", key::kPgDn, 120, 0, 0, false, 120, 0, 4},
      {"PgUp", key::kPgUp, 120, 60, 0, true, 120, 120, 4},
      {"PgUp at the bottom", key::kPgUp, 120, 120, 0, false, 120, 120, 4},
      {"Left", key::kLeft, 120, 60, 0, true, 120, 60, 3},
      {"Left at -1", key::kLeft, 120, 60, -5, false, 120, 60, -1},
      {"Right", key::kRight, 120, 60, 0, true, 120, 60, 5},
      {"Right at 9", key::kRight, 120, 60, 5, false, 120, 60, 9},
  };
  for (const ViewKeyCase& c : cases) {
    ScriptedSession session;
    App& app = session.app();
    SetWorkedExample(app.ds);
    app.bode_view = {c.db_span, c.top_db};
    for (int i = 0; i < std::abs(c.decade_steps); ++i)
      session.script().Key(c.decade_steps < 0 ? key::kLeft : key::kRight);
    uint64_t before = 0;
    session.script().Then([&](const Display& d) { before = d.graphics.version(); });
    session.script().Key(c.key);
    session.script().Then(
        [&](const Display& d) { EXPECT_EQ(d.graphics.version() != before, c.redraws) << c.what; });
    EXPECT_EQ(RunPlotScreen(session), ScreenId::kEnd);
    EXPECT_EQ(app.bode_view.db_span, c.want_span) << c.what;
    EXPECT_EQ(app.bode_view.top_db, c.want_top) << c.what;
    EXPECT_EQ(app.start_decade, c.want_decade) << c.what;
    EXPECT_EQ(Pixels(session.graphics()), FreshBodePlot(c.want_decade, c.want_span, c.want_top))
        << c.what;
  }
}

TEST_F(PlotKeys, TabShowsTheStepResponseAndTabAgainTheSameBodeView) {
  std::vector<uint8_t> bode;
  s.script()
      .Key(key::kUp)  // a view other than the start view
      .Then([&](const Display& d) { bode = Pixels(d.graphics); })
      .Key(key::kTab)
      .Then([&](const Display& d) {
        EXPECT_EQ(s.app().plot_showing, 1);
        EXPECT_EQ(CellText(d.graphics, 4, 17, 50),
                  "3rd Order Approximation using 2nd Order Equations.");
      })
      .Key(key::kTab)
      .Then([&](const Display& d) {
        EXPECT_EQ(s.app().plot_showing, 0);
        EXPECT_EQ(Pixels(d.graphics), bode);
        EXPECT_EQ(CellText(d.graphics, 23, 33, 17), "PgUp/Dn Mag Shift");
      });
  EXPECT_EQ(RunPlotScreen(s), ScreenId::kEnd);
  EXPECT_EQ(s.app().bode_view.db_span, 90.0f);
}

TEST_F(PlotKeys, AViewKeyOnTheStepResponseRedrawsTheBodePlotFromAClearScreen) {
  for (int view_key : {key::kUp, key::kDown, key::kPgUp, key::kPgDn, key::kLeft, key::kRight}) {
    ScriptedSession session;
    SetWorkedExample(session.app().ds);
    session.script().Keys({key::kTab, view_key});
    RunPlotScreen(session);
    const BodeView& v = session.app().bode_view;
    EXPECT_EQ(session.app().plot_showing, 0) << view_key;
    EXPECT_EQ(Pixels(session.graphics()),
              FreshBodePlot(session.app().start_decade, v.db_span, v.top_db))
        << view_key;
  }
}

TEST_F(PlotKeys, ShiftF1DumpsEitherPageAndBeeps) {
  // The dump of each page is the stream of the page as it is on the screen.
  std::vector<uint8_t> bode_stream, step_stream;
  s.script()
      .Then([&](const Display& d) {
        bode_stream = BuildDumpStream(s.app().display_config, d.graphics);
      })
      .Key(key::kShiftF1)
      .Then([&](const Display&) {
        EXPECT_EQ(s.script().beeps(), 1);
        EXPECT_EQ(s.printers().bytes(1), bode_stream);
      })
      .Key(key::kTab)
      .Then([&](const Display& d) {
        step_stream = BuildDumpStream(s.app().display_config, d.graphics);
      })
      .Key(key::kShiftF1)
      .Then([&](const Display& d) {
        EXPECT_EQ(s.script().beeps(), 2);
        EXPECT_EQ(s.app().plot_showing, 1);  // the dump leaves the page as it is
        EXPECT_EQ(CellText(d.graphics, 23, 32, 19), "TL (Time Constants)");
        std::vector<uint8_t> both = bode_stream;
        both.insert(both.end(), step_stream.begin(), step_stream.end());
        EXPECT_EQ(s.printers().bytes(1), both);
      });
  RunPlotScreen(s);
  EXPECT_NE(bode_stream, step_stream);
}

TEST_F(PlotKeys, EnterLeadsToTheResultsAndOtherKeysAreIgnored) {
  uint64_t before = 0;
  s.script()
      .Then([&](const Display& d) { before = d.graphics.version(); })
      .Keys({'a', 'Q', key::kEsc, key::kF10, key::kF1, key::kHome, ' '})
      .Then([&](const Display& d) { EXPECT_EQ(d.graphics.version(), before); })
      .Key(key::kEnter);
  EXPECT_EQ(RunPlotScreen(s), ScreenId::kResults);
  EXPECT_TRUE(s.app().con.graphics_mode());
  EXPECT_EQ(s.script().beeps(), 0);
}

TEST_F(PlotKeys, EnterOnTheStepResponseLeadsToTheResults) {
  s.script().Keys({key::kTab, key::kEnter});
  EXPECT_EQ(RunPlotScreen(s), ScreenId::kResults);
  EXPECT_EQ(s.app().plot_showing, 1);
}

}  // namespace
}  // namespace lokr::testing
