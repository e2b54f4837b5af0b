// The charge-pump chain of the main menu's F4: the choice of a new design, typed
// components or a design file; the entry screens; the load screen.

#include <span>
#include <string>

#include "chargepump/filter.h"
#include "files/charge_pump_file.h"
#include "platform/key_code.h"
#include "screens/cp_entry.h"
#include "screens/cp_filter_menu.h"
#include "screens/cp_help_pages.h"
#include "screens/cp_loop.h"
#include "screens/cp_refusal.h"
#include "screens/design_file_screens.h"
#include "screens/screen_kit.h"
#include "screens/screens.h"

namespace lokr {

namespace {

constexpr int kFilterRow = 12;

void DrawEntryScreen(Console& con, std::string_view title, int title_column) {
  con.SetColour(1, 1);
  con.Clear();
  DrawBox(con, 12, 40, 12, 66, 0, 15, 11);
  WriteItems(con, {
                      {19, 10, 14, 0, " R"},
                      {19, 12, 10, 0, "estart Data Entry "},
                      {19, 34, 14, 0, " F1 "},
                      {19, 38, 9, 0, "for Test Value "},
                      {19, 58, 14, 0, " H"},
                      {19, 60, 10, 0, "ELP Screen "},
                  });
  con.WriteLineAt(5, title_column, 14, 0, title);
}

bool HasOrder(const CpField& f, int order) { return f.first_order <= order; }

void AskFields(App& app, std::span<const CpField> fields, const CpEntryPlace& place,
               ChargePumpInputs& in) {
  const int order = static_cast<int>(in.order.value_or(kDefaultChargePumpOrder));
  for (const CpField& f : fields)
    if (HasOrder(f, order)) AskCpField(app, f, place, in);
}

// The filter from its menu, shown on its row; values the new kind has not are dropped.
void AskFilter(App& app, ChargePumpInputs& in) {
  Console& con = app.con;
  con.WriteLineAt(kFilterRow, 12, 0, 11, "Select the Loop Filter (Order and Form)");
  const chargepump::FilterKind kind = ChooseFilterKind(app);
  in.order = kind.order;
  in.form = kind.form;
  con.WriteLineAt(kFilterRow, 60, 15, 3, FilterMenuText(kind));
  for (std::span<const CpField> fields : {CpTargetFields(), CpComponentFields()})
    for (const CpField& f : fields)
      if (!HasOrder(f, kind.order)) in.*f.input = std::nullopt;
}

// The design the inputs make, its filter synthesised or taken as typed, into the app;
// a refusal is shown and its value typed again (all of `retyped` where it is none of
// `fields`) until the loop is whole.
void FinishDesign(App& app, std::span<const CpField> fields, std::span<const CpField> retyped,
                  const CpEntryPlace& place, ChargePumpInputs& in) {
  for (;;) {
    try {
      app.charge_pump = MakeCpLoopResult(BuildChargePumpDesign(in)).design;
      return;
    } catch (const ChargePumpInputError& e) {
      const CpField* f = FindCpField(fields, e.key());
      if (f == nullptr && e.key() == kLeakageKey) f = &CpLeakageField(18);
      ShowCpRefusal(app, f != nullptr ? f->label : std::string_view(e.key()), e.reason());
      if (f != nullptr) {
        in.*f->input = std::nullopt;
        AskCpField(app, *f, place, in);
      } else {
        AskFields(app, retyped, place, in);
      }
    }
  }
}

// The parts, the filter, the targets and the leakage; the filter synthesised.
ScreenId DesignEntry(App& app, ChargePumpInputs in, const CpEntryPlace& place) {
  DrawEntryScreen(app.con, " INPUT CHARGE-PUMP LOOP PARAMETERS ", 23);
  AskFields(app, CpLoopPartFields(in), place, in);
  AskFilter(app, in);
  AskFields(app, CpTargetFields(), place, in);
  AskCpField(app, CpLeakageField(18), place, in);
  for (const CpField& f : CpComponentFields()) in.*f.input = std::nullopt;
  FinishDesign(app, CpTargetFields(), CpTargetFields(), place, in);
  return ScreenId::kChargePumpComponents;
}

// The parts, the filter and the leakage, then the components on a screen of their own.
ScreenId ManualEntry(App& app, ChargePumpInputs in, const CpEntryPlace& place) {
  DrawEntryScreen(app.con, " INPUT CHARGE-PUMP LOOP AND FILTER ", 23);
  AskFields(app, CpLoopPartFields(in), place, in);
  AskFilter(app, in);
  AskCpField(app, CpLeakageField(13), place, in);
  DrawEntryScreen(app.con, " INPUT LOOP FILTER COMPONENTS ", 26);
  AskFields(app, CpComponentFields(), place, in);
  for (const CpField& f : CpTargetFields()) in.*f.input = std::nullopt;
  FinishDesign(app, CpComponentFields(), CpComponentFields(), place, in);
  return ScreenId::kChargePumpResults;
}

}  // namespace

ScreenId RunChargePumpSource(App& app) {
  Console& con = app.con;
  con.SetColour(1, 1);
  con.Clear();
  DrawBox(con, 12, 40, 8, 40, 0, 15, 11);
  WriteItems(con, {
                      {7, 28, 10, 0, " Charge-Pump Loop Design "},
                      {10, 27, 15, 11, " N"},
                      {10, 29, 0, 11, "ew Design from Targets "},
                      {12, 27, 15, 11, " M"},
                      {12, 29, 0, 11, "anual Entry of Components "},
                      {14, 27, 15, 11, " S"},
                      {14, 29, 0, 11, "elect PreviouS File "},
                      {17, 24, 14, 0, " ESC  "},
                      {17, 29, 10, 0, "Main Menu "},
                      {17, 42, 14, 0, " H"},
                      {17, 44, 10, 0, "ELP Screen "},
                  });
  for (;;) {
    const std::string k = UpperKey(con.PollKey());
    if (k == "N") return ScreenId::kChargePumpDesign;
    if (k == "M") return ScreenId::kChargePumpManual;
    if (k == "S") return ScreenId::kChargePumpLoad;
    if (k == "H") CpHelpPage(app, "source");
    if (KeyCode(k) == key::kEsc) return ScreenId::kMainMenu;
  }
}

ScreenId RunChargePumpDesign(App& app) {
  app.charge_pump_name.clear();
  return DesignEntry(app, {}, {ScreenId::kChargePumpDesign, ScreenId::kMainMenu});
}

ScreenId RunChargePumpManual(App& app) {
  app.charge_pump_name.clear();
  return ManualEntry(app, {}, {ScreenId::kChargePumpManual, ScreenId::kMainMenu});
}

// Every value again, each Enter keeping the one shown; the filter is derived anew from
// the targets, or analysed as typed where the design has none.
ScreenId RunChargePumpChange(App& app) {
  if (!app.charge_pump) return ScreenId::kMainMenu;
  const ChargePumpInputs in = InputsOfDesign(*app.charge_pump);
  const CpEntryPlace place{ScreenId::kChargePumpChange, ScreenId::kChargePumpResults};
  if (!app.charge_pump->targets) return ManualEntry(app, in, place);
  return DesignEntry(app, in, place);
}

ScreenId RunChargePumpLoad(App& app) {
  Console& con = app.con;
  con.SetColour(7, 0);
  con.Clear();
  con.MoveCursor(1, 1);
  ListFiles(con, app.platform.folder, kChargePumpPattern);
  WriteItems(con, {
                      {20, 16, 14, 0, "Enter Design File Name (.LKP assumed) then <CR>"},
                      {21, 26, 7, 0, "<CR> to exit File Selection"},
                  });
  con.SetColour(15, 0);
  con.MoveCursor(23, 37);
  const std::string name = NormalizeDesignName(con.ReadLine());
  if (name.empty()) {
    con.Clear();
    con.WriteLineAt(12, 31, 12, 0, "No File Selected!");
    con.SetColour(15, 0);
    con.Pause(2);
    return ScreenId::kMainMenu;
  }
  const std::string file_name = name + std::string(kChargePumpExtension);
  try {
    if (!IsDesignName(name)) Fail(error::kBadFileNameOrNumber);
    // Read and checked whole before the design in memory changes.
    const CpLoopResult loop = MakeCpLoopResult(ReadChargePumpFile(app.platform.folder, file_name));
    app.charge_pump = loop.design;
    app.charge_pump_name = name;
    return ScreenId::kChargePumpResults;
  } catch (const Failure& f) {
    ShowFileFailure(app, f.number());
  } catch (const ChargePumpFileError& e) {
    ShowCpRefusal(app, file_name, e.what());
  } catch (const ChargePumpInputError& e) {
    ShowCpRefusal(app, file_name, std::string(e.key()) + ": " + e.reason());
  }
  return ScreenId::kChargePumpLoad;
}

}  // namespace lokr
