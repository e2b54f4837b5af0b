/*
 * Draws the frame of an entry screen and asks for one setting at a time. The line editor judges
 * whether the text is a number and its sign and zero are allowed; the range and whole-number check
 * comes after Enter, and a failure there shows the refusal and asks again.
 */
#include "screens/cp_setting_entry.h"

#include <cmath>
#include <string>

#include "screens/cp_line_editor.h"
#include "screens/cp_refusal.h"
#include "screens/screen_kit.h"

namespace lokr {

namespace {

constexpr int kPromptColumn = 12, kValueColumn = 60;

// Both limits are included. A field that must be above 0 can still have low at 0, because the
// editor refuses a typed zero when zero is not allowed. For a whole field 2.5 fails, as its floor
// is 2.
bool Taken(const CpSettingField& f, double v) {
  return v >= f.low && v <= f.high && (!f.whole || v == std::floor(v));
}

}  // namespace

void DrawCpSettingScreen(Console& con, std::string_view title, std::string_view note) {
  con.SetTextMode();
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
  // A title of 23 characters starts at column 41 - 11 = 30.
  con.WriteLineAt(5, 41 - static_cast<int>(title.size()) / 2, 14, 0, title);
  con.WriteLineAt(17, kPromptColumn, 0, 11, note);
}

void AskCpSetting(App& app, const CpSettingField& field, const CpEntryPlace& place, bool kept,
                  std::optional<double>& value) {
  app.con.WriteLineAt(field.row, kPromptColumn, 0, 11, field.prompt);
  for (;;) {
    CpEntryRequest request;
    request.row = field.row;
    request.column = kValueColumn;
    request.background = place.background;
    request.value = kept ? value.value_or(0) : 0;
    // Tells a source kept at none from a value never entered; both arrive as an empty optional.
    request.none = kept && field.none_allowed && !value;
    request.test_value = field.test_value;
    request.zero_allowed = field.zero_allowed;
    request.negative_allowed = field.negative_allowed;
    request.none_allowed = field.none_allowed;
    request.help = field.help;
    request.restart = place.restart;
    request.esc = place.esc;
    const std::optional<double> typed = CpOptionalEntry(app, request);
    // None skips the range check. The caller's value changes just here, so leaving by R or Esc
    // keeps it as it was.
    if (!typed || Taken(field, *typed)) {
      value = typed;
      return;
    }
    ShowCpRefusal(app, field.label, "'" + ShortestText(*typed) + "' " + std::string(field.refusal));
    // The earlier value is not offered again after a refusal: the field restarts empty, or at 0
    // where zero is allowed.
    kept = false;
  }
}

}  // namespace lokr
