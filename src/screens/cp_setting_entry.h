#pragma once
// The entry screens of the charge-pump results page's analyses (F7 noise sources, F8 the
// lock run): the entry box, and a value typed in the line editor with its prompt, help,
// test value, restart and Esc, checked against its range as it is typed.

#include <optional>
#include <string_view>

#include "screens/app.h"
#include "screens/cp_entry.h"

namespace lokr {

struct CpSettingField {
  int row;
  std::string_view label;   // as a refusal names it
  std::string_view prompt;  // written at column 12 of its row
  std::string_view help;    // its page (cp_help_pages.h)
  double test_value;        // F1: the command line's default
  bool negative_allowed, zero_allowed, none_allowed;
  double low, high;  // the values taken
  bool whole;        // whole numbers only
  std::string_view refusal;
};

// The box, its title on row 5, the keys' legends on row 19 and `note` inside on row 17.
void DrawCpSettingScreen(Console& con, std::string_view title, std::string_view note);

// Writes the prompt and reads the value; `kept` says `value` holds what Enter takes
// (none included). A value out of range is refused in a box and typed again.
void AskCpSetting(App& app, const CpSettingField& field, const CpEntryPlace& place, bool kept,
                  std::optional<double>& value);

}  // namespace lokr
