#include "results/change_values.h"

#include <gtest/gtest.h>

#include "core/checked_math.h"
#include "engine/synthesis.h"
#include "platform/key_code.h"
#include "results/results_fixtures.h"
#include "screens/screens.h"
#include "support/scripted_session.h"

namespace lokr {
namespace {

using testing::WorkedExampleDesign;

class ChangeValuesTest : public ::testing::Test {
 protected:
  ChangeValuesTest() {
    app().ds = WorkedExampleDesign();
    app().entry.esc_target = 2;
    app().entry.mode = 2;
  }
  App& app() { return s_.app(); }
  DesignState& ds() { return s_.app().ds; }
  ScriptedSession s_;
};

void ExpectSameDesign(const DesignState& a, const DesignState& b) {
  const float DesignState::*fields[] = {
      &DesignState::R1, &DesignState::C1, &DesignState::R2,   &DesignState::C2,
      &DesignState::T1, &DesignState::T2, &DesignState::T3,   &DesignState::KV,
      &DesignState::KD, &DesignState::FO, &DesignState::PMFO, &DesignState::BW,
      &DesignState::PM, &DesignState::N,  &DesignState::KA,   &DesignState::BWT};
  for (auto f : fields) EXPECT_EQ(a.*f, b.*f);
}

TEST_F(ChangeValuesTest, OpeningOnlyClearsTheWarningFlag) {
  ds().WarningsAcknowledged = true;
  const DesignState before = ds();
  s_.script().Then([&](const Display& d) {
    EXPECT_EQ(d.text.Text(6, 23, 34), " Enter Parameter you want changed ");
    const struct {
      int row, column;
      const char* text;
    } lines[] = {
        {8, 15, "(A) R1 "},           {8, 25, " 9007.718  Ohms  "},  {9, 15, "(B) C1 "},
        {9, 25, "    0.390 uF     "}, {10, 25, " 1000.000  Ohms  "}, {11, 25, "    0.065 uF     "},
        {12, 15, "(E) KV "},          {12, 25, "    1.000 MHZ/V "},  {13, 25, "    0.796 V/RAD "},
        {14, 15, "(G) BW "},          {14, 25, " 1000.000  HZ  "},   {8, 45, "(H) N "},
        {8, 55, "  100.000    "},     {9, 55, "    0.100 M  "},      {10, 55, " 1500.000  HZ  "},
        {11, 55, "    1.000 MHZ  "},  {12, 55, "    0.100 MHZ  "},   {13, 55, "    1.000    "},
        {14, 45, "(N) PH "},          {14, 55, "   45.000 Deg"},
    };
    for (const auto& l : lines)
      EXPECT_EQ(d.text.Text(l.row, l.column, static_cast<int>(std::string(l.text).size())), l.text);
    EXPECT_EQ(d.text.At(8, 25), (Cell{' ', 1, 3}));
    EXPECT_EQ(d.text.At(12, 25), (Cell{' ', 15, 3}));
    EXPECT_EQ(d.text.At(8, 15), (Cell{'(', 0, 3}));
    EXPECT_EQ(d.text.Text(16, 15, 14), " Esc Previous ");
    EXPECT_EQ(d.text.At(16, 16), (Cell{'E', 14, 0}));
    EXPECT_EQ(d.text.Text(16, 55, 11), " Bode Plot ");
    EXPECT_EQ(d.text.At(16, 61), (Cell{'P', 14, 0}));
    EXPECT_EQ(d.text.At(21, 20), (Cell{'P', 14, 1}));
    EXPECT_EQ(d.text.Text(23, 14, 50), "recalculate R1,C1,R2,C2 prior to running new plot.");
  });
  s_.script().Key('P');
  EXPECT_EQ(RunChangeValues(app()), ScreenId::kOptionMenu);
  ExpectSameDesign(ds(), before);
  EXPECT_FALSE(ds().WarningsAcknowledged);
  EXPECT_EQ(app().plot_request, 1);
}

TEST_F(ChangeValuesTest, ComponentChangeIsKeptWithoutSynthesis) {
  ds().WarningsAcknowledged = true;
  DesignState expected = ds();
  expected.R1 = 20000;
  s_.script()
      .Key('a')
      .Then([&](const Display& d) {
        EXPECT_EQ(d.text.Text(18, 22, 30), "Enter New Value of R1 (Ohms)  ");
        EXPECT_EQ(d.text.At(18, 22).fg, 11);
      })
      .Text("20000")
      .Then([&](const Display& d) {
        EXPECT_EQ(d.text.Text(8, 25, 17), "20000.000  Ohms  ");
        EXPECT_EQ(d.text.Text(18, 20, 38), std::string(38, ' '));
        EXPECT_EQ(d.text.Text(20, 20, 38), std::string(38, ' '));
      })
      .Key('p');
  EXPECT_EQ(RunChangeValues(app()), ScreenId::kOptionMenu);
  ExpectSameDesign(ds(), expected);
  EXPECT_FALSE(ds().WarningsAcknowledged);
  EXPECT_EQ(app().changed_parameter, 'P');
}

TEST_F(ChangeValuesTest, LoopValueChangeSynthesisesAgainAroundR2) {
  DesignState expected = ds();
  expected.KV = Store(Real{2000000.0f} * 2 * expected.PI);
  ResynthesizeAfterChange(expected, ChangesLoopValue('E'));
  ASSERT_NE(expected.R1, ds().R1);

  s_.script()
      .Key('E')
      .Then([&](const Display& d) {
        EXPECT_EQ(d.text.Text(18, 26, 30), "Enter KV of VCO  HZ/Volt      ");
      })
      .Text("2000000")
      .Then([&](const Display& d) { EXPECT_EQ(d.text.Text(12, 25, 16), "    2.000 MHZ/V "); })
      .Key(key::kEsc);
  // Esc goes back through the phase-margin and component screens.
  EXPECT_EQ(RunChangeValues(app()), ScreenId::kChangeValuesPrevious);
  ExpectSameDesign(ds(), expected);
  EXPECT_EQ(ds().R2, 1000);
  EXPECT_EQ(ds().FO, ds().BW);
  EXPECT_EQ(app().warning_result, 0);
}

TEST_F(ChangeValuesTest, LowerCaseLetterEditsLikeUpperCase) {
  s_.script()
      .Key('c')
      .Then([&](const Display& d) {
        EXPECT_EQ(d.text.Text(18, 22, 30), "Enter New Value of R2 (Ohms)  ");
        EXPECT_EQ(d.text.cursor_row(), 20);
        EXPECT_EQ(d.text.cursor_column(), 36);
      })
      .Text("150000")
      .Then([&](const Display& d) { EXPECT_EQ(d.text.Text(10, 25, 17), "  150.000 KOhms  "); })
      .Key('P');
  RunChangeValues(app());
  EXPECT_EQ(ds().R2, 150000);
}

TEST_F(ChangeValuesTest, ValuesChooseTheirUnits) {
  const struct {
    void (*set)(DesignState&);
    int row, column;
    const char* shown;
  } cases[] = {
      {[](DesignState& d) { d.R1 = 150000; }, 8, 25, "    0.150 MOhms  "},
      {[](DesignState& d) { d.C1 = 1.0E-9f; }, 9, 25, "    0.001 uF     "},
      {[](DesignState& d) { d.C1 = 470.0E-12f; }, 9, 25, "  470.000 pF     "},
      {[](DesignState& d) { d.C2 = 470.0E-12f; }, 11, 25, "  470.000 pF     "},
      {[](DesignState& d) { d.KV = Store(Real{10000} * 2 * d.PI); }, 12, 25, "10000.000  HZ/V "},
      {[](DesignState& d) { d.KV = Store(Real{200000} * 2 * d.PI); }, 12, 25, "    0.200 MHZ/V "},
      {[](DesignState& d) { d.FO = 100000; }, 14, 25, "    0.100 MHZ  "},
      {[](DesignState& d) { d.FR = 50000; }, 12, 55, "50000.000  HZ  "},
      {[](DesignState& d) { d.KA = 100000; }, 13, 55, "    0.100 M  "},
  };
  for (const auto& c : cases) {
    ScriptedSession s;
    s.app().ds = WorkedExampleDesign();
    c.set(s.app().ds);
    s.script().Key('P');
    RunChangeValues(s.app());
    const TextScreen& t = s.platform().display.text;
    EXPECT_EQ(t.Text(c.row, c.column, static_cast<int>(std::string(c.shown).size())), c.shown);
  }
}

TEST_F(ChangeValuesTest, PhaseMarginOutOfRangeWarnsBeforeWaiting) {
  ds().PMFO = 90;
  s_.script()
      .Then([&](const Display& d) {
        EXPECT_EQ(d.text.Text(10, 26, 28), "Phase Margin of   90.000 Deg");
      })
      .Key(key::kEnter)
      .Then([&](const Display& d) {
        EXPECT_EQ(d.text.Text(6, 23, 34), " Enter Parameter you want changed ");
        EXPECT_EQ(d.text.Text(10, 26, 28).find("Phase Margin"), std::string::npos);
      })
      .Key('P');
  EXPECT_EQ(RunChangeValues(app()), ScreenId::kOptionMenu);
}

TEST_F(ChangeValuesTest, PlotKeyGoesToTheBodePlotWithTheTypedComponents) {
  s_.script().Key('B').Text("1E-6").Key('P');
  // The chain: change values, the option menu (plot requested), the Bode plot.
  EXPECT_EQ(RunChangeValues(app()), ScreenId::kOptionMenu);
  EXPECT_EQ(RunOptionMenu(app()), ScreenId::kBodePlot);
  EXPECT_EQ(ds().C1, 1.0E-6f);
  EXPECT_EQ(ds().T1, Store(Real{ds().R1} * ds().C1));
  EXPECT_EQ(ds().T2, Store(Real{ds().R2} * ds().C1));
}

}  // namespace
}  // namespace lokr
