#pragma once
// Reading numbers from text: the typed text of the line editor, and the numbers of the
// design and configuration files.

#include <string>
#include <string_view>
#include <vector>

namespace lokr {

// The value of a typed or read text, read from the left: an optional sign, digits with at
// most one '.', and an optional exponent letter with an optional sign and digits. Reading
// stops at the first character that does not fit; no digit gives 0. The value is formed
// in double precision: beyond the double range raises failure 6, an underflow gives 0.
// `file_syntax` also accepts a leading '+', '+' after the exponent letter and the
// letters e, D and d; typed text knows only 'E' and '-'.
double ParseNumberText(std::string_view text, bool file_syntax);

// Reads `count` numbers from the text of a design or configuration file, each stored in
// single precision (failure 6 when too large). Numbers are separated by blanks, tabs,
// commas and line ends (CR LF, LF or CR); byte 26 ends the file. Fewer numbers than
// `count` raises failure 62.
std::vector<float> ReadFileNumbers(std::string_view file_text, int count);

}  // namespace lokr
