// The phase-margin and component screens, alone and on the new-design path.

#include "screens/component_screens.h"

#include <gtest/gtest.h>

#include "core/checked_math.h"
#include "engine/synthesis.h"
#include "entry_fixtures.h"
#include "text/number_format.h"

namespace lokr::testing {
namespace {

std::string Seconds(float t) {
  std::string text = " ";
  text += NumberText(t);
  return text + "  S";
}

// Loop values that analyse without faults, as a loaded design would hold them.
void SetLoop(DesignState& ds) {
  ds.KV = 100000;
  ds.KD = 1;
  ds.KA = 1;
  ds.N = 1;
  ds.KO = 10000;
  ds.BO = 1000;
  ds.BV = 1.0E6f;
  ds.FR = 1.0E6f;
  ds.DetectorType = 1;
}

// The user's path: sample values everywhere, the default detector, R2 = 1000 by F1 and
// the calculated components accepted.
TEST(NewDesign, SampleValuesThroughPhaseMarginAndComponentScreens) {
  ScriptedSession s;
  ScriptSampleParameters(s);
  s.script().Then([&](const Display& d) {
    const TextScreen& t = d.text;
    const DesignState& ds = s.app().ds;
    EXPECT_EQ(t.Text(8, 30, 4), "T1 =");
    EXPECT_EQ(t.Text(9, 30, 4), "T2 =");
    EXPECT_EQ(t.Text(10, 30, 4), "T3 =");
    EXPECT_EQ(t.At(8, 30), (Cell{'T', 0, 3}));
    EXPECT_EQ(t.Text(8, 37, static_cast<int>(Seconds(ds.T1).size())), Seconds(ds.T1));
    EXPECT_EQ(t.Text(9, 37, static_cast<int>(Seconds(ds.T2).size())), Seconds(ds.T2));
    EXPECT_EQ(t.Text(10, 37, static_cast<int>(Seconds(ds.T3).size())), Seconds(ds.T3));
    EXPECT_EQ(t.At(8, 38).fg, 15);
    EXPECT_EQ(t.Text(12, 20, 15), "Phase Margin = ");
    EXPECT_EQ(t.Text(12, 37, 11), " 45.000 Deg");
    EXPECT_EQ(t.Text(14, 20, 35), "Select standard value for R2 (Ohms)");
    EXPECT_EQ(t.Text(18, 11, 23), " ESC Modify Parameters ");
    EXPECT_EQ(t.Text(18, 57, 13), " HELP Screen ");
    // The gain margin is high enough for no warning.
    EXPECT_GT(ds.GML, 20);
    EXPECT_EQ(t.RowText(8).find("Warning"), std::string::npos);
    const TextScreen& live = s.platform().display.text;
    EXPECT_TRUE(live.cursor_visible());
    EXPECT_EQ(live.cursor_row(), 14);
    EXPECT_EQ(live.cursor_column(), 58);
  });
  Script(s, kSample);
  s.script().Then([&](const Display& d) {
    const TextScreen& t = d.text;
    const DesignState& ds = s.app().ds;
    EXPECT_EQ(ds.R2, 1000);
    EXPECT_EQ(ds.C1, Store(Div(ds.T2, ds.R2)));
    EXPECT_EQ(t.Text(6, 20, 4), "R1 =");
    EXPECT_EQ(t.Text(7, 20, 5), "C1 = ");
    EXPECT_EQ(t.Text(8, 20, 4), "R2 =");
    EXPECT_EQ(t.Text(9, 20, 5), "C2 = ");
    EXPECT_EQ(t.Text(6, 25, 15), UsingFormat("#####.###  Ohms", ds.R1));
    EXPECT_EQ(t.Text(7, 25, 12), UsingFormat("#####.### uF", Store(Real{ds.C1} * 1.0E6)));
    EXPECT_EQ(t.Text(8, 25, 15), " 1000.000  Ohms");
    EXPECT_EQ(t.Text(9, 25, 12), UsingFormat("#####.### uF", Store(Real{ds.C2} * 1.0E6)));
    EXPECT_EQ(t.Text(12, 34, 11), "ReSelect R2");
    EXPECT_EQ(t.At(12, 34), (Cell{'R', 14, 3}));
    EXPECT_EQ(t.Text(14, 34, 15), "Standard Values");
    EXPECT_EQ(t.Text(18, 15, 19), " CR Use Calculated ");
    EXPECT_EQ(t.Text(18, 53, 13), " HELP Screen ");
    EXPECT_FALSE(s.platform().display.text.cursor_visible());
  });
  s.script().Key(key::kEnter).Then([&](const Display&) {
    // Accepted: the analysis ran and the chain went on past the component screen.
    const DesignState& ds = s.app().ds;
    EXPECT_EQ(ds.F2, Store(Div(1, Real{ds.R2} * ds.C1 * 2 * ds.PI)));
    EXPECT_GT(ds.GML, 20);
  });
  s.Run();
}

TEST(NewDesign, HelpOnEveryFieldShowsItsPageAndReturns) {
  const char* const first_lines[] = {
      "  Recommend using 20 to 70 Degree Phase",
      "Use BW \xF7 Fref / 50 as a general",
      "Determine the mean KV for the VCO in use.",
      " Various Detector KD's ",
      "Add any required Gain between   ",
      "Freq Division  N = VCO Fo / Fref.",
      "Enter VCO Modulation BW in HZ.",
      "Op-Amp OL Gain usually in the",
      "Generally the OP-Amp 1st Pole",
      "FR = VCO Frequency / N.",
      "Try R2 = 1000 ohms",
      "Use Standard Resistor,",
  };
  const int first_rows[] = {15, 15, 15, 5, 17, 17, 17, 17, 17, 19, 17, 17};
  const int first_columns[] = {12, 12, 12, 22, 14, 12, 12, 12, 12, 15, 12, 12};
  ScriptedSession s;
  TextScreen::Page before{};
  auto help = [&](int field) {
    s.script().Key('2').Then([&](const Display& d) {
      for (int r = 1; r <= kTextRows; ++r)
        for (int c = 1; c <= kTextColumns; ++c)
          before[(r - 1) * kTextColumns + c - 1] = d.text.At(r, c);
    });
    s.script().Key(field % 2 ? 'h' : 'H').Then([&, field](const Display& d) {
      const char* line = first_lines[field - 1];
      EXPECT_EQ(d.text.Text(first_rows[field - 1], first_columns[field - 1],
                            static_cast<int>(strlen(line))),
                line);
    });
    s.script().Text("x").Then([&, field](const Display& d) {
      for (int r = 1; r <= kTextRows; ++r)
        for (int c = 1; c <= kTextColumns; ++c)
          ASSERT_EQ(d.text.At(r, c), before[(r - 1) * kTextColumns + c - 1])
              << "field " << field << " at " << r << "," << c;
    });
    s.script().Key(key::kBackspace);
  };
  s.script().Key(key::kF1);
  for (int field = 1; field <= 11; ++field) {
    help(field);
    if (field == 11) break;
    Script(s, kSample);
    if (field == 4) s.script().Key(key::kEnter);
  }
  Script(s, kSample);
  // The component screen's own page.
  s.script().Key('h').Then(
      [&](const Display& d) { EXPECT_EQ(d.text.Text(17, 12, 22), first_lines[11]); });
  s.script().Key(key::kEnter).Then([](const Display& d) {
    EXPECT_EQ(d.text.Text(6, 20, 4), "R1 =");
    EXPECT_EQ(d.text.Text(17, 12, 22), std::string(22, ' '));
  });
  s.Run();
}

TEST(PhaseMarginScreen, LowGainMarginF10MultipliesKOByTen) {
  ScriptedSession s;
  DesignState& ds = s.app().ds;
  ds.T1 = 0.005f;
  ds.T2 = 0.0004f;
  ds.T3 = 0.00006f;
  ds.KO = 1000;
  ds.PMFO = 45;
  s.script().Then([&](const Display& d) {
    EXPECT_NEAR(ds.GML, 13.979, 0.001);
    EXPECT_EQ(d.text.Text(10, 27, 26), "Gain Margin LO =   13.98dB");
    EXPECT_EQ(d.text.Text(11, 33, 14), "> 20dB desired");
    EXPECT_EQ(d.text.Text(14, 32, 16), "F10 to Adjust KO");
  });
  s.script().Key(key::kF10).Then([&](const Display& d) {
    EXPECT_EQ(ds.KO, 10000);
    EXPECT_NEAR(ds.GML, 33.979, 0.001);
    EXPECT_EQ(s.app().warning_result, 0);
    EXPECT_FALSE(ds.WarningsAcknowledged);
    EXPECT_EQ(d.text.RowText(8).find("Warning"), std::string::npos);
    EXPECT_EQ(d.text.Text(8, 30, 4), "T1 =");
    EXPECT_EQ(d.text.Text(12, 37, 11), " 45.000 Deg");
  });
  s.script().Text("2200");
  ASSERT_EQ(RunAlone(s, PhaseMarginScreen).kind, Outcome::kReturned);
  EXPECT_EQ(ds.R2, 2200);
  EXPECT_EQ(s.app().entry.esc_target, 2);
  EXPECT_EQ(s.app().entry.mode, 2);
  EXPECT_EQ(s.app().entry.field, 11);
}

TEST(PhaseMarginScreen, EnterAcknowledgesTheLowGainMargin) {
  ScriptedSession s;
  DesignState& ds = s.app().ds;
  ds.T1 = 0.005f;
  ds.KO = 1000;
  s.script().Key(key::kEnter).Then([&](const Display& d) {
    EXPECT_EQ(ds.KO, 1000);
    EXPECT_TRUE(ds.WarningsAcknowledged);
    EXPECT_EQ(d.text.Text(14, 20, 35), "Select standard value for R2 (Ohms)");
    EXPECT_EQ(d.text.Text(8, 30, 4), "T1 =");  // restored under the box
  });
  s.script().Text("1000");
  ASSERT_EQ(RunAlone(s, PhaseMarginScreen).kind, Outcome::kReturned);
}

TEST(PhaseMarginScreen, NoWarningOnceAcknowledged) {
  ScriptedSession s;
  DesignState& ds = s.app().ds;
  ds.T1 = 0.005f;
  ds.KO = 1000;
  ds.WarningsAcknowledged = true;
  s.script().Then(
      [](const Display& d) { EXPECT_EQ(d.text.RowText(8).find("Warning"), std::string::npos); });
  s.script().Text("1000");
  ASSERT_EQ(RunAlone(s, PhaseMarginScreen).kind, Outcome::kReturned);
  EXPECT_EQ(ds.KO, 1000);
}

TEST(PhaseMarginScreen, EscLeadsToChangeValuesOnlyWithAnR2) {
  ScriptedSession s;
  DesignState& ds = s.app().ds;
  ds.T1 = 0.01f;
  ds.KO = 100000;
  s.script().Key(key::kEsc).Then([](const Display& d) {
    EXPECT_EQ(d.text.Text(14, 20, 35), "Select standard value for R2 (Ohms)");
  });
  s.script().Text("1000");
  ASSERT_EQ(RunAlone(s, PhaseMarginScreen).kind, Outcome::kReturned);
  s.script().Key('5').Key(key::kEsc);
  const Outcome out = RunAlone(s, PhaseMarginScreen);
  ASSERT_EQ(out.kind, Outcome::kTransfer);
  EXPECT_EQ(out.next, ScreenId::kChangeValues);
}

TEST(PhaseMarginScreen, NonPositiveT1IsAnError) {
  ScriptedSession s;
  s.app().ds.T1 = -0.001f;
  s.app().ds.KO = 100000;
  const Outcome out = RunAlone(s, PhaseMarginScreen);
  ASSERT_EQ(out.kind, Outcome::kFailure);
  EXPECT_EQ(out.failure, 5);
}

struct ComponentCase {
  float r1, c1, r2, c2;
  const char* row6;
  const char* row7;
  const char* row8;
  const char* row9;
};

class ComponentUnits : public ::testing::TestWithParam<ComponentCase> {};

TEST_P(ComponentUnits, SwitchAtTheirThresholds) {
  const ComponentCase& c = GetParam();
  ScriptedSession s;
  DesignState& ds = s.app().ds;
  ds.R1 = c.r1;
  ds.C1 = c.c1;
  ds.R2 = c.r2;
  ds.C2 = c.c2;
  s.script().Then([&](const Display& d) {
    EXPECT_EQ(d.text.Text(6, 25, static_cast<int>(strlen(c.row6))), c.row6);
    EXPECT_EQ(d.text.Text(7, 25, static_cast<int>(strlen(c.row7))), c.row7);
    EXPECT_EQ(d.text.Text(8, 25, static_cast<int>(strlen(c.row8))), c.row8);
    EXPECT_EQ(d.text.Text(9, 25, static_cast<int>(strlen(c.row9))), c.row9);
    EXPECT_EQ(d.text.At(6, 26).fg, 15);
  });
  EXPECT_EQ(RunAlone(s, [](App& app) { ComponentScreen(app); }).kind, Outcome::kStillWaiting);
}

INSTANTIATE_TEST_SUITE_P(
    ComponentScreen, ComponentUnits,
    ::testing::Values(ComponentCase{99999, 4.7E-9f, 1000, 1.0E-8f, "99999.000  Ohms",
                                    " 4700.000 pF", " 1000.000  Ohms", "    0.010 uF"},
                      ComponentCase{100000, 1.0E-8f, 150000, 4.7E-9f, "    0.100 MOhms",
                                    "    0.010 uF", "    0.150 MOhms", " 4700.000 pF"},
                      ComponentCase{1.0E11f, 1.0E-6f, 12, 1.0E-12f, "%100000.000 MOhms",
                                    "    1.000 uF", "   12.000  Ohms", "    1.000 pF"}));

TEST(ComponentScreen, FromTimeConstantsWithR2Of1000) {
  ScriptedSession s;
  DesignState& ds = s.app().ds;
  ds.T1 = 0.001f;
  ds.T2 = 0.0001f;
  ds.T3 = 0.00001f;
  ds.R2 = 1000;
  ComponentsFromTimeConstants(ds);
  s.script().Then([](const Display& d) {
    EXPECT_EQ(d.text.Text(7, 25, 12), "    0.100 uF");
    EXPECT_EQ(d.text.Text(9, 25, 12), "    0.010 uF");
  });
  RunAlone(s, [](App& app) { ComponentScreen(app); });
}

TEST(ComponentScreen, ReselectR2RescalesTheCapacitors) {
  ScriptedSession s;
  DesignState& ds = s.app().ds;
  ds.T1 = 0.001f;
  ds.T2 = 0.0001f;
  ds.T3 = 0.00001f;
  ds.KO = 100000;
  ds.R2 = 1000;
  ComponentsFromTimeConstants(ds);
  s.script().Key('r').Then([](const Display& d) {
    EXPECT_EQ(d.text.Text(14, 20, 35), "Select standard value for R2 (Ohms)");
  });
  s.script().Text("1000000").Then([&](const Display& d) {
    EXPECT_EQ(ds.R2, 1000000);
    EXPECT_EQ(ds.T2, 0.0001f);  // the time constants stay
    EXPECT_EQ(d.text.Text(7, 25, 12), "  100.000 pF");
    EXPECT_EQ(d.text.Text(8, 25, 15), "    1.000 MOhms");
    EXPECT_EQ(d.text.Text(9, 25, 12), "   10.000 pF");
    EXPECT_EQ(d.text.Text(6, 25, 15), "   10.000 MOhms");
  });
  EXPECT_EQ(RunAlone(s, [](App& app) { ComponentScreen(app); }).kind, Outcome::kStillWaiting);
}

TEST(ComponentScreen, StandardValuesTakeFourTypedComponents) {
  ScriptedSession s;
  DesignState& ds = s.app().ds;
  SetLoop(ds);
  ds.R1 = ds.C1 = ds.R2 = ds.C2 = 1;
  s.app().entry.background = 3;
  s.app().entry.esc_target = 2;
  s.script().Key('s').Then([](const Display& d) {
    EXPECT_EQ(d.text.Text(12, 20, 38), std::string(38, ' '));
    EXPECT_EQ(d.text.At(12, 34), (Cell{' ', 3, 3}));
    EXPECT_EQ(d.text.Text(13, 20, 30), "Enter Standard R1 Value (Ohms)");
    EXPECT_EQ(d.text.Text(14, 20, 32), std::string(32, ' '));
  });
  // H is no help here, R no restart; F1 gives each field's sample value.
  s.script().Keys({'H', 'R'});
  Script(s, kSample);
  s.script().Then([](const Display& d) {
    EXPECT_EQ(d.text.Text(13, 54, 7), " 12000 ");
    EXPECT_EQ(d.text.Text(14, 20, 32), "Enter Standard C1 Value (Farads)");
  });
  Script(s, kSample);
  Script(s, Chars("2200\r"));
  Script(s, kSample);
  ComponentChoice choice{};
  ASSERT_EQ(RunAlone(s, [&](App& app) { choice = ComponentScreen(app); }).kind, Outcome::kReturned);
  EXPECT_EQ(choice, ComponentChoice::kStandardValues);
  EXPECT_EQ(ds.R1, 12000);
  EXPECT_EQ(ds.C1, 3.9E-07f);
  EXPECT_EQ(ds.R2, 2200);
  EXPECT_EQ(ds.C2, 6.4E-08f);
  EXPECT_EQ(s.platform().display.text.Text(16, 54, 9), " 6.4E-08 ");
}

TEST(ComponentScreen, EnterAcceptsAndAnalyses) {
  ScriptedSession s;
  DesignState& ds = s.app().ds;
  SetLoop(ds);
  ds.R1 = 100000;
  ds.C1 = 1.0E-8f;
  ds.R2 = 10000;
  ds.C2 = 1.0E-9f;
  s.script().Keys({'x', key::kF1, key::kEsc, key::kEnter});
  ComponentChoice choice{};
  ASSERT_EQ(RunAlone(s, [&](App& app) { choice = ComponentScreen(app); }).kind, Outcome::kReturned);
  EXPECT_EQ(choice, ComponentChoice::kAccepted);
  EXPECT_EQ(ds.T1, Store(Real{ds.R1} * ds.C1));
  EXPECT_EQ(ds.T2, Store(Real{ds.R2} * ds.C1));
  EXPECT_EQ(ds.GML, Store(Div(Log(Real{ds.KO} * ds.T1), Log(10)) * 20));
  EXPECT_EQ(s.app().entry.field, 12);
}

}  // namespace
}  // namespace lokr::testing
