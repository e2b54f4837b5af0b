#pragma once
// The number a script reads back from the command line's JSON text, found without the text.

namespace lokr::cli {

// The number a reader of JsonText's text gets back for `v`, a finite double: its shortest
// text (a float's, for a float widened exactly) read back as a double.
double WrittenNumber(double v);

}  // namespace lokr::cli
