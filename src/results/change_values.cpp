// The change-values screen: any one of fourteen values altered at a time, the loop
// synthesised again after every change of a loop value.

#include "results/change_values.h"

#include <string>

#include "engine/design_flow.h"
#include "engine/synthesis.h"
#include "platform/key_code.h"
#include "screens/component_screens.h"
#include "screens/numeric_entry.h"
#include "screens/screen_kit.h"
#include "screens/screens.h"
#include "screens/warning_box.h"
#include "text/figure_units.h"
#include "text/number_format.h"

namespace lokr {

namespace {

using D = const DesignState&;

constexpr int kBoxColour = 11;
constexpr int kEntryRow = 20, kEntryColumn = 36, kEntryBackground = 1;

struct Parameter {
  char key;
  int row, label_column;
  const char* label;
  int value_column;
  std::string (*shown)(D);
  int prompt_column;
  const char* prompt;
  float DesignState::*field;
};

const Parameter kParameters[] = {
    {'A', 8, 15, "(A) R1 ", 25, [](D d) { return FigureText(units::change::kR1, d.R1); }, 22,
     "Enter New Value of R1 (Ohms)  ", &DesignState::R1},
    {'B', 9, 15, "(B) C1 ", 25, [](D d) { return FigureText(units::change::kC1, d.C1); }, 22,
     "Enter New Value of C1 (Farads)", &DesignState::C1},
    {'C', 10, 15, "(C) R2 ", 25, [](D d) { return FigureText(units::change::kR2, d.R2); }, 22,
     "Enter New Value of R2 (Ohms)  ", &DesignState::R2},
    {'D', 11, 15, "(D) C2 ", 25, [](D d) { return FigureText(units::change::kC2, d.C2); }, 22,
     "Enter New Value of C2 (Farads)", &DesignState::C2},
    {'E', 12, 15, "(E) KV ", 25, [](D d) { return units::change::TuningText(d.KV, d.PI); }, 26,
     "Enter KV of VCO  HZ/Volt      ", &DesignState::KV},
    {'F', 13, 15, "(F) KD ", 25, [](D d) { return UsingFormat("#####.### V/RAD ", d.KD); }, 22,
     "Enter KD of Detector Volt/Rad ", &DesignState::KD},
    {'G', 14, 15, "(G) BW ", 25, [](D d) { return FigureText(units::change::kFrequency, d.FO); },
     25, "   Enter new Bandwidth (Hz)   ", &DesignState::FO},
    {'H', 8, 45, "(H) N ", 55, [](D d) { return FigureText(units::change::kRatio, d.N); }, 25,
     " Enter any Frequency Division ", &DesignState::N},
    {'I', 9, 45, "(I) KO ", 55, [](D d) { return FigureText(units::change::kRatio, d.KO); }, 25,
     "   Enter DC Gain of OP AMP    ", &DesignState::KO},
    {'J', 10, 45, "(J) BO ", 55, [](D d) { return FigureText(units::change::kFrequency, d.BO); },
     25, " Enter 1ST Pole of OP AMP (HZ)", &DesignState::BO},
    {'K', 11, 45, "(K) BV ", 55, [](D d) { return FigureText(units::change::kFrequency, d.BV); },
     25, " Enter VCO Modulation BW (HZ) ", &DesignState::BV},
    {'L', 12, 45, "(L) FR ", 55, [](D d) { return FigureText(units::change::kFrequency, d.FR); },
     25, "Enter Reference Frequency (HZ)", &DesignState::FR},
    {'M', 13, 45, "(M) KA ", 55, [](D d) { return FigureText(units::change::kRatio, d.KA); }, 25,
     "Enter Optional DC Gain (Ratio)", &DesignState::KA},
    {'N', 14, 45, "(N) PH ", 55, [](D d) { return UsingFormat("#####.### Deg", d.PMFO); }, 25,
     "Enter New Phase Margin ", &DesignState::PMFO},
};

const Parameter* FindParameter(int key_code) {
  for (const Parameter& p : kParameters)
    if (key_code == p.key) return &p;
  return nullptr;
}

// R1, C1, R2 and C2; the other letters name the loop's values.
bool IsComponent(const Parameter& p) { return p.key <= 'D'; }

void DrawFrame(Console& con) {
  con.SetColour(1, 1);
  con.Clear();
  DrawBox(con, 11, 40, 8, 60, 0, 15, kBoxColour);
  WriteItems(con, {
                      {21, 7, 7, 1, "Note:  Using"},
                      {21, 20, 14, 1, "P"},
                      {21, 21, 7, 1, "lot after altering R1,C1,R2,C2 will provide a Bode"},
                      {22, 14, 7, 1, "Plot of the new response.  Altering any other value will"},
                      {23, 14, 7, 1, "recalculate R1,C1,R2,C2 prior to running new plot."},
                  });
}

void DrawValues(Console& con, D ds) {
  con.WriteAt(6, 23, 10, 0, " Enter Parameter you want changed ");
  for (const Parameter& p : kParameters) {
    con.WriteAt(p.row, p.label_column, 0, kBoxColour, p.label);
    // The four components stand out in blue.
    const int fg = IsComponent(p) ? 1 : 15;
    con.WriteAt(p.row, p.value_column, fg, kBoxColour, p.shown(ds));
  }
}

void DrawLegend(Console& con) {
  WriteItems(con, {
                      {16, 15, 14, 0, " Esc "},
                      {16, 20, 15, 0, "Previous "},
                      {16, 55, 15, 0, " Bode"},
                      {16, 60, 14, 0, " P"},
                      {16, 62, 15, 0, "lot "},
                  });
}

}  // namespace

bool ChangesLoopValue(int key_code) {
  const Parameter* p = FindParameter(key_code);
  return p && !IsComponent(*p);
}

ScreenId RunChangeValues(App& app) {
  Console& con = app.con;
  DesignState& ds = app.ds;
  DrawFrame(con);
  app.plot_request = 0;
  app.entry.background = kEntryBackground;
  app.changed_parameter = 0;

  for (;;) {
    ResynthesizeAfterChange(ds, ChangesLoopValue(app.changed_parameter));
    DrawValues(con, ds);
    app.plot_request = 1;
    DrawLegend(con);
    if (!PhaseMarginUsable(ds.PMFO)) {
      con.SaveScreen();
      ShowWarning(app, Warning::kPhaseMarginUnusable, ds.GML, ds.PMFO);
    }

    // The prompt and entry lines stay empty while the screen waits; nothing else writes
    // there until a parameter key arrives, so blanking them once is enough.
    const std::string blanks(38, ' ');
    con.WriteAt(18, 20, 1, 1, blanks);
    con.WriteAt(20, 20, 1, 1, blanks);
    const Parameter* chosen = nullptr;
    while (!chosen) {
      app.changed_parameter = KeyCode(UpperKey(con.PollKey()));
      if (app.changed_parameter == 'P') {
        app.warning_result = 0;
        return ScreenId::kOptionMenu;
      }
      if (app.changed_parameter == key::kEsc) {
        app.warning_result = 0;
        return ScreenId::kChangeValuesPrevious;
      }
      chosen = FindParameter(app.changed_parameter);
    }

    con.WriteAt(18, chosen->prompt_column, 11, 1, chosen->prompt);
    con.SetColour(15, 1);
    // Field index, mode and Esc target are those the earlier screens left.
    const float typed = NumericEntry(app, RequestAt(app, kEntryRow, kEntryColumn));
    if (chosen->key == 'E')
      ds.KV = KvFromHzPerVolt(ds, typed);
    else
      ds.*chosen->field = typed;
  }
}

ScreenId RunChangeValuesPrevious(App& app) {
  DesignQuestions q;
  AskComponentsOnScreen(app, q);
  ReviseComponents(app.ds, q);
  return ScreenId::kBodePlot;
}

}  // namespace lokr
