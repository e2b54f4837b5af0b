#pragma once
// The line editor for every typed number.

#include "screens/app.h"

namespace lokr {

// What Enter refuses besides zero and negative values. Only the design-parameter entry
// asks for N with kAtLeastOne; every other screen accepts any positive value.
enum class EntryFloor { kAboveZero, kAtLeastOne };

struct EntryRequest {
  int row = 0, column = 0;  // where the typed text starts
  int background = 0;       // colour of the blanked field, and behind the typing after it
  int field = 0;            // 1..17: help page and sample value
  int mode = 0;             // 0 new design, 1 old design, 2 phase-margin and component screens
  int esc_target = 0;       // 2: Esc goes back to change values; else to the main menu
  float value = 0;          // what Enter takes before anything is typed
  EntryFloor floor = EntryFloor::kAboveZero;
};

// A request at (row, column) with the settings the entry screens left in the app.
EntryRequest RequestAt(const App& app, int row, int column);

// Reads keys at the request's place in the current colour until Enter with a value greater
// than zero, and returns that value. R (new-design entry) and Esc leave through a
// Transfer and do not return. The last key read is kept in app.entry for the next call.
float NumericEntry(App& app, const EntryRequest& request);

// The sample value F1 fills in for a field, or 0 when the field has none.
float TestValue(int field);

}  // namespace lokr
