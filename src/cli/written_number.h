#pragma once
// The number a script reads back from the command line's JSON text, found without the text.

#include <span>

namespace lokr::cli {

// The number a reader of JsonText's text gets back for `v`, a finite double: its shortest
// text (a float's, for a float widened exactly) read back as a double.
double WrittenNumber(double v);
// The same for each of `values` in place, a number that is not finite (null in the text, a
// table's missing number) as NaN.
void WriteNumbersInPlace(std::span<double> values);

}  // namespace lokr::cli
