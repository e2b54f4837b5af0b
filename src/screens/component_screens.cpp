#include "screens/component_screens.h"

#include <string>

#include "core/checked_math.h"
#include "platform/key_code.h"
#include "screens/help_pages.h"
#include "screens/numeric_entry.h"
#include "screens/screen_kit.h"
#include "screens/standard_candidates.h"
#include "screens/warning_box.h"
#include "text/figure_units.h"

namespace lokr {

namespace {

constexpr int kStandardValuesHelp = 12;

// The time constants over a cleared screen, before each integrator check.
void DrawTimeConstants(App& app) {
  Console& con = app.con;
  const DesignState& ds = app.ds;
  con.SetColour(1, 1);
  con.Clear();
  DrawBox(con, 12, 40, 10, 66, 0, 15, 11);
  const float t[3] = {ds.T1, ds.T2, ds.T3};
  const char* labels[3] = {"T1 =", "T2 =", "T3 ="};
  for (int k = 0; k < 3; ++k) {
    con.WriteLineAt(8 + k, 30, 0, 11, labels[k]);
    con.SetColour(15, 11);
    con.MoveCursor(8 + k, 37);
    WriteNumber(con, t[k]);
    con.WriteLine(" S");
  }
}

// The margin the loop has, and R2 typed under it.
float AskR2(App& app) {
  Console& con = app.con;
  EntrySettings& e = app.entry;
  e.field = 11;
  e.mode = 2;
  e.background = 3;
  e.esc_target = 2;
  con.WriteLineAt(12, 20, 0, 11, "Phase Margin = ");
  con.SetColour(15, 11);
  con.MoveCursor(12, 37);
  WriteUsing(con, "###.### Deg", app.ds.PMFO);
  WriteItems(con, {
                      {14, 20, 0, 11, "Select standard value for R2 (Ohms)"},
                      {18, 11, 14, 0, " ESC "},
                      {18, 16, 10, 0, "Modify Parameters "},
                      {18, 57, 14, 0, " H"},
                      {18, 59, 10, 0, "ELP Screen "},
                  });
  con.SetColour(15, 11);
  return NumericEntry(app, RequestAt(app, 14, 58));
}

void WriteResistance(Console& con, int row, std::string_view label, float ohms) {
  con.WriteLineAt(row, 20, 0, 11, label);
  con.SetColour(15, 11);
  con.MoveCursor(row, 25);
  const Shown shown = ShowIn(units::kResistance, ohms);
  WriteUsing(con, shown.picture, shown.value);
}

void WriteCapacitance(Console& con, int row, std::string_view label, float picofarads) {
  con.WriteLineAt(row, 20, 0, 11, label);
  con.SetColour(15, 11);
  con.MoveCursor(row, 25);
  const Shown shown = ShowIn(units::kPicofarads, picofarads);
  WriteUsing(con, shown.picture, shown.value);
}

void DrawComponents(App& app) {
  Console& con = app.con;
  const DesignState& ds = app.ds;
  con.SetColour(1, 1);
  con.Clear();
  DrawBox(con, 11, 40, 12, 56, 0, 15, 11);
  const float cp1 = Store(Real{ds.C1} * Lit(1.0E12f));
  const float cp2 = Store(Real{ds.C2} * Lit(1.0E12f));
  app.entry.field = kStandardValuesHelp;
  app.entry.mode = 2;
  WriteResistance(con, 6, "R1 =", ds.R1);
  WriteCapacitance(con, 7, "C1 = ", cp1);
  WriteResistance(con, 8, "R2 =", ds.R2);
  WriteCapacitance(con, 9, "C2 = ", cp2);
  WriteItems(con, {
                      {12, 34, 14, 11, "R"},
                      {12, 35, 0, 11, "eSelect R2"},
                      {14, 34, 14, 11, "S"},
                      {14, 35, 0, 11, "tandard Values"},
                      {18, 15, 14, 0, " CR "},
                      {18, 19, 10, 0, "Use Calculated "},
                      {18, 53, 14, 0, " H"},
                      {18, 55, 10, 0, "ELP Screen "},
                  });
  // Anything written by accident while the screen waits stays invisible.
  con.SetColour(1, 1);
  con.MoveCursor(23, 40);
}

struct StandardValue {
  int row;
  std::string_view prompt;
  int field;
};

// R1, C1, R2, C2 in the order the component step asks for them.
constexpr StandardValue kStandardValues[] = {
    {13, "Enter Standard R1 Value (Ohms)", 14},
    {14, "Enter Standard C1 Value (Farads)", 15},
    {15, "Enter Standard R2 Value (Ohms)", 16},
    {16, "Enter Standard C2 Value (Farads)", 17},
};

// The background and Esc target stay as the phase-margin screen set them.
float AskStandardValue(App& app, int k) {
  Console& con = app.con;
  if (k == 0)
    for (int row = 12; row <= 14; ++row) con.WriteLineAt(row, 20, 3, 11, std::string(38, ' '));
  const StandardValue& s = kStandardValues[k];
  con.WriteLineAt(s.row, 20, 0, 11, s.prompt);
  con.SetColour(15, 11);
  app.entry.field = s.field;
  return NumericEntry(app, RequestAt(app, s.row, 54));
}

// The component screen's keys until one decides what becomes of the components.
ComponentAction AskComponents(App& app) {
  Console& con = app.con;
  DrawComponents(app);
  for (;;) {
    const std::string k = UpperKey(con.PollKey());
    if (k == "R") return ComponentAction::kReselectR2;
    if (k == "S") return ComponentAction::kTypeStandardValues;
    if (k == "E") {
      if (StandardCandidatesScreen(app)) return ComponentAction::kStandardValuesTaken;
      DrawComponents(app);
    } else if (KeyCode(k) == key::kEnter) {
      return ComponentAction::kAccept;
    } else if (k == "H") {
      HelpDispatcher(app, kStandardValuesHelp);
    }
  }
}

}  // namespace

void AskComponentsOnScreen(App& app, DesignQuestions& q) {
  q.answer = [&app](Warning w) { return AnswerInBox(app, w); };
  q.before_integrator_check = [&app] { DrawTimeConstants(app); };
  q.r2 = [&app] { return AskR2(app); };
  q.components = [&app] { return AskComponents(app); };
  q.standard_value = [&app](int k) { return AskStandardValue(app, k); };
}

void PhaseMarginScreen(App& app) {
  DesignQuestions q;
  AskComponentsOnScreen(app, q);
  SelectR2(app.ds, q);
}

ComponentChoice ComponentScreen(App& app) {
  DesignQuestions q;
  AskComponentsOnScreen(app, q);
  return ChooseComponents(app.ds, q);
}

}  // namespace lokr
