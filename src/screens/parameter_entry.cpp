#include "engine/design_entry.h"
#include "screens/detector_menu.h"
#include "screens/entry_screens.h"
#include "screens/numeric_entry.h"
#include "screens/screen_kit.h"
#include "screens/warning_box.h"

namespace lokr {

namespace {

struct ParameterField {
  int field, row;
  std::string_view prompt;
};

constexpr ParameterField kFields[] = {
    {1, 8, "Enter Desired Phase Margin in Degrees "},
    {2, 9, "Enter Loop BandWidth (BW) in Hz "},
    {3, 10, "Enter VCO Tuning Sensitivity (KV) HZ/Volt"},
    {4, 11, "Enter Detector Constant (KD) in Volt/Rad "},
    {5, 12, "Enter Optional DC Gain (KA) as Ratio"},
    {6, 13, "Enter any Frequency Division Ratio (N) "},
    {7, 14, "Enter VCO Modulation BW (BV) in HZ     "},
    {8, 15, "Enter OP Amp DC Open Loop Gain (KO)    "},
    {9, 16, "Enter OP Amp 1st Pole Freq. (BO) in HZ "},
    {10, 17, "Enter Reference Frequency (FR) in HZ   "},
};

float AskParameter(App& app, int field) {
  Console& con = app.con;
  const ParameterField& f = kFields[field - 1];
  con.WriteLineAt(f.row, 12, 0, 11, f.prompt);
  con.SetColour(15, 3);
  app.entry.field = f.field;
  EntryRequest request = RequestAt(app, f.row, 60);
  if (f.field == 6) request.floor = EntryFloor::kAtLeastOne;
  return NumericEntry(app, request);
}

}  // namespace

void AskParametersOnScreen(App& app, DesignQuestions& q) {
  Console& con = app.con;
  EntrySettings& e = app.entry;
  e.mode = 0;
  e.esc_target = 1;
  WriteItems(con, {
                      {5, 27, 14, 0, " INPUT DESIGN PARAMETERS "},
                      {19, 10, 14, 0, " R"},
                      {19, 12, 10, 0, "estart Data Entry "},
                      {19, 34, 14, 0, " F1 "},
                      {19, 38, 9, 0, "for Test Value "},
                      {19, 58, 14, 0, " H"},
                      {19, 60, 10, 0, "ELP Screen "},
                  });
  e.background = 3;
  q.parameter = [&app](int field) { return AskParameter(app, field); };
  q.detector_type = [&app] { return ChooseDetectorType(app); };
  q.answer = [&app](Warning w) { return AnswerInBox(app, w); };
}

}  // namespace lokr
