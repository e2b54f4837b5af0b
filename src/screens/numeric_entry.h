#pragma once
// The line editor for every typed number.

#include <optional>

#include "screens/app.h"

namespace lokr {

// What Enter refuses besides negative values. Only the design-parameter entry asks for N
// with kAtLeastOne; the tolerance entry takes zero (a part without a tolerance) with
// kZeroOrMore; every other screen accepts any positive value.
enum class EntryFloor { kAboveZero, kAtLeastOne, kZeroOrMore };

// Help pages after those of the seventeen entry fields; the editor opens them on H.
inline constexpr int kCandidatesHelp = 18;
inline constexpr int kToleranceHelp = 19;
// The Esc target of the tolerance entry: back to the results page.
inline constexpr int kEscToResults = 3;

struct EntryRequest {
  int row = 0, column = 0;  // where the typed text starts
  int background = 0;       // colour of the blanked field, and behind the typing after it
  int field = 0;            // 1..17: help page and sample value; kToleranceHelp
  int mode = 0;             // 0 new design, 1 old design, 2 phase-margin and component screens
  int esc_target = 0;       // 2: change values, kEscToResults: results page; else main menu
  float value = 0;          // what Enter takes before anything is typed
  EntryFloor floor = EntryFloor::kAboveZero;
  float below = 0;              // when positive, values from it up are refused
  bool whole = false;           // only whole numbers are taken
  std::optional<float> sample;  // what F1 fills in, instead of the field's sample value
};

// A request at (row, column) with the settings the entry screens left in the app.
EntryRequest RequestAt(const App& app, int row, int column);

// Reads keys at the request's place in the current colour until Enter with a value the
// request takes (greater than zero unless its floor says otherwise), and returns it. R (new-design
// entry) and Esc leave through a Transfer and do not return. The last key read is kept in app.entry
// for the next call.
float NumericEntry(App& app, const EntryRequest& request);

// The sample value F1 fills in for a field, or 0 when the field has none.
float TestValue(int field);

}  // namespace lokr
