#include "engine/design_entry.h"
#include "screens/detector_menu.h"
#include "screens/entry_screens.h"
#include "screens/numeric_entry.h"
#include "screens/screen_kit.h"

namespace lokr {

namespace {

struct OldField {
  OldValue value;
  int row;
  std::string_view prompt;
};

// The components first (typed at column 38), then the loop values (column 56); the
// detector type is chosen between KD and KA.
constexpr OldField kOldFields[] = {
    {OldValue::kR1, 7, "Enter R1 (Ohms)"},
    {OldValue::kC1, 8, "Enter C1 (Farads)"},
    {OldValue::kR2, 9, "Enter R2 (Ohms)"},
    {OldValue::kC2, 10, "Enter C2 (Farads)"},
    {OldValue::kKV, 11, "Enter VCO Tuning Sensitivity KV HZ/Volt"},
    {OldValue::kKD, 12, "Enter KD of Detector  Volt/Rad         "},
    {OldValue::kKA, 13, "Enter DC Gain KA (Use 1 if None)       "},
    {OldValue::kN, 14, "Enter Frequency Divsion N if Any       "},
    {OldValue::kBV, 15, "Enter VCO Modulation BW (BV) in HZ     "},
    {OldValue::kKO, 16, "Enter OP Amp DC Open Loop Gain (KO)    "},
    {OldValue::kBO, 17, "Enter OP Amp 1st Pole Freq. (BO) in HZ "},
    {OldValue::kFR, 18, "Enter Reference Frequency (FR) in HZ   "},
};

float AskOldValue(App& app, OldValue which) {
  Console& con = app.con;
  const OldField& f = kOldFields[static_cast<int>(which)];
  const bool component = f.value <= OldValue::kC2;
  con.WriteLineAt(f.row, 15, 0, 11, f.prompt);
  // White on cyan either way; the last four fields name the cyan by its low index.
  con.SetColour(15, f.value >= OldValue::kBV ? 3 : 11);
  // Every field starts empty: Enter alone never takes over the previous field's value.
  return NumericEntry(app, RequestAt(app, f.row, component ? 38 : 56));
}

}  // namespace

void AskOldDesignOnScreen(App& app, DesignQuestions& q) {
  Console& con = app.con;
  EntrySettings& e = app.entry;
  // F1 and R do nothing here, and Esc always leads to the main menu. The field index is
  // left as the last screen set it: H shows that field's page.
  e.mode = 1;
  e.esc_target = 1;
  e.background = 3;
  con.SetTextMode();
  con.SetColour(1, 1);
  con.Clear();
  DrawBox(con, 13, 40, 14, 60, 0, 15, 11);
  WriteItems(con, {
                      {5, 25, 14, 0, " Enter Values for Old Design "},
                      {21, 33, 14, 0, " ESC "},
                      {21, 38, 10, 0, "Main Menu "},
                  });
  q.old_value = [&app](OldValue which) { return AskOldValue(app, which); };
  q.detector_type = [&app] {
    const float type = ChooseDetectorType(app);
    app.entry.background = 3;
    return type;
  };
}

}  // namespace lokr
