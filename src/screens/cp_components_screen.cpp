// The components a charge-pump design computed: shown, the E-series candidates offered
// (E) or standard values typed in their place, Enter to the results page.

#include <string>

#include "platform/key_code.h"
#include "screens/cp_entry.h"
#include "screens/cp_figure_text.h"
#include "screens/cp_help_pages.h"
#include "screens/cp_line_editor.h"
#include "screens/cp_loop.h"
#include "screens/cp_refusal.h"
#include "screens/cp_standard_candidates.h"
#include "screens/screen_kit.h"
#include "screens/screens.h"

namespace lokr {

namespace {

constexpr int kLabelColumn = 18, kValueColumn = 26, kTypedColumn = 46;

std::string_view UnitOf(const CpField& f) { return f.label[0] == 'C' ? "F" : "Ohm"; }

void DrawComponents(Console& con, const ChargePumpDesign& d) {
  con.SetColour(1, 1);
  con.Clear();
  DrawBox(con, 12, 40, 12, 50, 0, 15, 11);
  con.WriteLineAt(5, 29, 14, 0, " COMPUTED COMPONENTS ");
  const ChargePumpInputs in = InputsOfDesign(d);
  for (const CpField& f : CpComponentFields()) {
    if (f.first_order > d.kind.order) continue;
    con.WriteLineAt(f.row, kLabelColumn, 0, 11, f.label);
    con.WriteLineAt(f.row, kValueColumn, 15, 11, CpEngineeringText(*(in.*f.input), UnitOf(f)));
  }
  WriteItems(con, {
                      {19, 17, 14, 0, " E"},
                      {19, 19, 10, 0, "-Series "},
                      {19, 27, 14, 0, " S"},
                      {19, 29, 10, 0, "tandard Values "},
                      {19, 44, 14, 0, " <CR> "},
                      {19, 50, 10, 0, "Results "},
                      {19, 58, 14, 0, " H"},
                      {19, 60, 10, 0, "ELP "},
                  });
}

// Each part typed beside its computed value (Enter keeps it), the filter analysed as
// typed; a refused part is typed again.
void TypeStandardValues(App& app) {
  ChargePumpInputs in = InputsOfDesign(*app.charge_pump);
  const CpEntryPlace place{ScreenId::kChargePumpComponents, ScreenId::kChargePumpComponents};
  const int order = app.charge_pump->kind.order;
  auto ask = [&](const CpField& f) {
    CpEntryRequest r;
    r.row = f.row;
    r.column = kTypedColumn;
    r.value = (in.*f.input).value_or(0);
    r.test_value = r.value;
    r.help = f.help;
    r.restart = place.restart;
    r.esc = place.esc;
    in.*f.input = CpNumberEntry(app, r);
  };
  for (const CpField& f : CpComponentFields())
    if (f.first_order <= order) ask(f);
  for (;;) {
    try {
      const ChargePumpDesign typed = BuildChargePumpDesign(in);
      app.charge_pump = MakeCpLoopResult(typed).design;
      return;
    } catch (const ChargePumpInputError& e) {
      const CpField* f = FindCpField(CpComponentFields(), e.key());
      ShowCpRefusal(app, f != nullptr ? f->label : std::string_view(e.key()), e.reason());
      if (f == nullptr) return;
      ask(*f);
    }
  }
}

}  // namespace

ScreenId RunChargePumpComponents(App& app) {
  if (!app.charge_pump || !app.charge_pump->components) return ScreenId::kMainMenu;
  Console& con = app.con;
  DrawComponents(con, *app.charge_pump);
  for (;;) {
    const std::string k = UpperKey(con.PollKey());
    const int code = KeyCode(k);
    if (code == key::kEnter) return ScreenId::kChargePumpResults;
    if (code == key::kEsc) return ScreenId::kMainMenu;
    if (k == "H") CpHelpPage(app, "components");
    if (k == "E") {
      if (CpStandardCandidatesScreen(app)) return ScreenId::kChargePumpResults;
      DrawComponents(con, *app.charge_pump);
    }
    if (k == "S") {
      TypeStandardValues(app);
      DrawComponents(con, *app.charge_pump);
    }
  }
}

}  // namespace lokr
