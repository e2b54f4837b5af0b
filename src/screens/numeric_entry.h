#pragma once
// The line editor for every typed number.

#include "app/app.h"

namespace lokr {

// Reads keys at (entry.row, entry.column) in the current colour until Enter with a value
// greater than zero; the value is left in app.entry.value. R (new-design entry) and Esc
// leave through a Transfer and do not return.
void NumericEntry(App& app);

}  // namespace lokr
