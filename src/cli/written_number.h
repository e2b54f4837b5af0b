#pragma once
// The number a script reads back from the command line's JSON text, found without the text.

#include <span>

namespace lokr::cli {

// The number a reader of JsonText's text gets back for `v`, a finite double: its shortest
// text (a float's, for a float widened exactly) read back as a double.
double WrittenNumber(double v);
// The same for each of `values` in place, NaN and infinities left as they are (a table's
// missing numbers): a loop the compiler sees whole, for a table's thousands.
void WriteNumbersInPlace(std::span<double> values);

}  // namespace lokr::cli
