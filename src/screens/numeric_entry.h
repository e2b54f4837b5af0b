#pragma once
// The line editor for every typed number.

#include "screens/app.h"

namespace lokr {

// Reads keys at (entry.row, entry.column) in the current colour until Enter with a value
// greater than zero; the value is left in app.entry.value. R (new-design entry) and Esc
// leave through a Transfer and do not return.
void NumericEntry(App& app);

// What Enter refuses besides zero and negative values. Only the design-parameter entry
// asks for N with kAtLeastOne; every other screen accepts any positive value.
enum class EntryFloor { kAboveZero, kAtLeastOne };
void NumericEntry(App& app, EntryFloor floor);

// The sample value F1 fills in for a field, or 0 when the field has none.
float TestValue(int field);

}  // namespace lokr
