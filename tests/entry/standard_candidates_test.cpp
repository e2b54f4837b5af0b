// The standard-value candidates of the component screen (E), through the whole program.

#include "screens/standard_candidates.h"

#include <gtest/gtest.h>

#include "engine/engine_fixtures.h"
#include "entry_fixtures.h"
#include "standard/e_series.h"
#include "standard/standard_values.h"
#include "text/figure_units.h"
#include "text/number_format.h"

namespace lokr::testing {
namespace {

const ESeries& E24() { return *FindESeries("E24"); }

bool ScreenHas(const TextScreen& t, const std::string& text) {
  for (int r = 1; r <= kTextRows; ++r)
    if (t.RowText(r).find(text) != std::string::npos) return true;
  return false;
}

// Sample parameters and R2 = 1000: the component screen of the test design.
void ToComponentScreen(ScriptedSession& s) {
  ScriptSampleParameters(s);
  Script(s, kSample);
}

TEST(StandardCandidates, E24CandidatesShowTheirFiguresAndEnterPlotsTheHighlightedOne) {
  ScriptedSession s;
  ToComponentScreen(s);
  StandardChoice expected;
  s.script().Key('e').Key('3').Then([&](const Display& d) {
    // The candidates the library ranks for the design on the screen, in its order.
    expected = ChooseStandardValues(s.app().ds, E24(), false);
    ASSERT_EQ(expected.candidates.size(), 8u);
    const TextScreen& t = d.text;
    EXPECT_EQ(t.Text(2, 32, 17), " STANDARD VALUES ");
    EXPECT_EQ(t.At(4, 28).bg, 1);  // "E24" marked as chosen
    for (std::size_t i = 0; i < expected.candidates.size(); ++i) {
      const StandardCandidate& c = expected.candidates[i];
      const int row = kFirstCandidateRow + static_cast<int>(i);
      ASSERT_EQ(c.failure, 0);
      EXPECT_EQ(t.Text(row, kCandidateFoColumn, 13), FigureText(units::kFrequency, c.unity.fo_hz))
          << i;
      EXPECT_EQ(t.Text(row, kCandidatePmColumn, 11), UsingFormat("###.### Deg", c.unity.pm_deg))
          << i;
      EXPECT_EQ(t.At(row, 20).bg, i == 0 ? 1 : 3) << i;  // the first highlighted
    }
    // The best candidate is not the nearest values (C1 390 nF, C2 62 nF around 395.8 nF
    // and 64.0 nF).
    EXPECT_EQ(t.Text(kFirstCandidateRow, 11, 34), " 11.00 kOhm  430.00 nF    68.00 nF");
  });
  // Down moves the highlight to the second; Up at the top and Down at the end stay put.
  s.script().Keys({key::kUp, key::kUp, key::kDown}).Key(key::kEnter).Then([&](const Display& d) {
    const DesignState& ds = s.app().ds;
    const StandardCandidate& c = expected.candidates[1];
    EXPECT_EQ(ds.R1, c.R1);
    EXPECT_EQ(ds.C1, c.C1);
    EXPECT_EQ(ds.R2, c.R2);
    EXPECT_EQ(ds.C2, c.C2);
    EXPECT_TRUE(d.graphics_mode());  // the Bode plot
  });
  s.script().Key(key::kEnter).Then([&](const Display& d) {
    const StandardCandidate& c = expected.candidates[1];
    EXPECT_TRUE(ScreenHas(d.text, "R1 = " + FigureText(units::page::kResistance, c.R1)));
    EXPECT_TRUE(ScreenHas(d.text, "C1 = " + FigureText(units::kCapacitance, c.C1)));
    EXPECT_TRUE(ScreenHas(d.text, "C2 = " + FigureText(units::kCapacitance, c.C2)));
    EXPECT_TRUE(ScreenHas(d.text, " Select Option "));
  });
  s.Run();
}

// The design a chosen candidate gives is the one its four values typed after S give.
TEST(StandardCandidates, ChosenCandidateMatchesTheSameValuesTyped) {
  DesignState chosen, typed;
  StandardCandidate best{};
  {
    ScriptedSession s;
    ToComponentScreen(s);
    s.script().Key('E').Key('3').Then([&](const Display&) {
      best = ChooseStandardValues(s.app().ds, E24(), false).candidates[0];
    });
    s.script().Key(key::kEnter).Key(key::kEnter).Then([&](const Display&) { chosen = s.app().ds; });
    s.Run();
  }
  {
    ScriptedSession s;
    ToComponentScreen(s);
    s.script().Key('S');
    for (float v : {best.R1, best.C1, best.R2, best.C2}) s.script().Text(NumberText(v));
    s.script().Key(key::kEnter).Then([&](const Display&) { typed = s.app().ds; });
    s.Run();
  }
  ASSERT_GT(best.R1, 0);
  EXPECT_EQ(chosen.R1, best.R1);
  EXPECT_EQ(typed.R1, chosen.R1);
  EXPECT_EQ(typed.C2, chosen.C2);
  EXPECT_EQ(typed.T1, chosen.T1);
  EXPECT_EQ(typed.FO, chosen.FO);
  EXPECT_EQ(typed.PMFO, chosen.PMFO);
  EXPECT_EQ(typed.GMH, chosen.GMH);
  EXPECT_EQ(typed.FL, chosen.FL);
}

TEST(StandardCandidates, EscReturnsToTheComponentScreenAsItWas) {
  ScriptedSession s;
  ToComponentScreen(s);
  TextScreen before;
  DesignState design;
  s.script().Then([&](const Display& d) {
    before = d.text;
    design = s.app().ds;
  });
  s.script().Key('E').Key('5').Key(key::kDown).Key(key::kEsc).Then([&](const Display& d) {
    for (int r = 1; r <= kTextRows; ++r)
      for (int c = 1; c <= kTextColumns; ++c) ASSERT_EQ(d.text.At(r, c), before.At(r, c));
    EXPECT_EQ(s.app().ds.R1, design.R1);
    EXPECT_EQ(s.app().ds.C2, design.C2);
  });
  // The component screen's own keys still work: Enter accepts the calculated values.
  s.script().Key(key::kEnter).Then([&](const Display& d) { EXPECT_TRUE(d.graphics_mode()); });
  s.Run();
}

TEST(StandardCandidates, EnterBeforeASeriesBeepsAndNMovesR2IntoTheSeries) {
  ScriptedSession s;
  ScriptSampleParameters(s);
  s.script().Text("1050");  // R2 between the E24 values 1.0 k and 1.1 k
  s.script().Key('E').Key(key::kEnter).Then([&](const Display& d) {
    EXPECT_EQ(s.script().beeps(), 1);
    EXPECT_TRUE(ScreenHas(d.text, "Press 1 to 6"));
  });
  s.script().Key('3').Then(
      [&](const Display& d) { EXPECT_TRUE(ScreenHas(d.text, "R2 =   1.05 kOhm")); });
  s.script().Key('n').Then([&](const Display& d) {
    EXPECT_TRUE(ScreenHas(d.text, "R2 in Series Yes"));
    // 1100 / 1050 is nearer 1 than 1050 / 1000.
    EXPECT_TRUE(ScreenHas(d.text, "R2 =   1.10 kOhm"));
  });
  s.script().Key(key::kEnter).Then([&](const Display&) { EXPECT_EQ(s.app().ds.R2, 1100); });
  s.Run();
}

// C2 next to C1: the candidates with C2 above C1 have no loop to analyse.
TEST(StandardCandidates, AFailedCandidateSaysSoAndIsNotTaken) {
  ScriptedSession s;
  DesignState& ds = s.app().ds;
  ds = SynthesisExampleDesign();
  ds.C1 = 4.0e-7f;
  ds.C2 = 3.95e-7f;
  const DesignState design = ds;
  s.script().Key('3');
  for (int i = 0; i < 7; ++i) s.script().Key(key::kDown);
  s.script().Key(key::kEnter).Then([&](const Display& d) {
    EXPECT_EQ(s.script().beeps(), 1);
    for (int row = kFirstCandidateRow + 6; row <= kFirstCandidateRow + 7; ++row)
      EXPECT_EQ(d.text.Text(row, kCandidateFoColumn, 25), "Analysis failed: Error #5") << row;
    EXPECT_EQ(d.text.At(kFirstCandidateRow + 7, 20).bg, 1);  // highlighted
  });
  s.script().Key(key::kEsc);
  bool taken = true;
  EXPECT_EQ(RunAlone(s, [&](App& app) { taken = StandardCandidatesScreen(app); }).kind,
            Outcome::kReturned);
  EXPECT_FALSE(taken);
  EXPECT_EQ(ds.C1, design.C1);
  EXPECT_EQ(ds.C2, design.C2);
}

TEST(StandardCandidates, HelpShowsItsPageAndTheScreenComesBack) {
  ScriptedSession s;
  ToComponentScreen(s);
  TextScreen before;
  s.script().Key('E').Key('2').Then([&](const Display& d) { before = d.text; });
  s.script().Key('h').Then([&](const Display& d) {
    EXPECT_TRUE(ScreenHas(d.text, "Candidates are the series values next to the"));
    EXPECT_TRUE(ScreenHas(d.text, " <CR> TO EXIT HELP "));
  });
  s.script().Key(key::kEnter).Then([&](const Display& d) {
    for (int r = 1; r <= kTextRows; ++r) EXPECT_EQ(d.text.RowText(r), before.RowText(r));
  });
  s.Run();
}

}  // namespace
}  // namespace lokr::testing
