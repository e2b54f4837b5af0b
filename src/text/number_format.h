#pragma once
// The two text forms of numbers: pictures ("#####.###  HZ") and the plain text of a
// single-precision value ("3.9E-07", ".2", "100000").

#include <string>
#include <string_view>

namespace lokr {

// Formats `value` by the picture's numeric field (a run of '#' with at most one '.');
// every other character of the picture is copied in place. Too wide a number is written
// in full after a '%' mark, or in exponent form when it is 5 or more characters too wide.
std::string UsingFormat(std::string_view picture, float value);
// The same for a value formed in double precision, with all its digits.
std::string UsingFormatDouble(std::string_view picture, double value);

// At most 7 significant digits, fixed or exponent form; no blanks added.
std::string NumberText(float value);

}  // namespace lokr
