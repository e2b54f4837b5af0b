#pragma once
// Values in engineering notation: a mantissa of a few significant digits and the SI
// prefix of its power of a thousand, as parts are marked ("9.1k", "390n") or as a
// picture's figures read ("15.92 k" before its unit).

#include <string>
#include <string_view>

namespace lokr {

struct EngineeringStyle {
  int digits;  // significant digits, trailing zeros dropped
  // The exponents of the smallest and largest prefix used, within -15 (f) .. 12 (T).
  int lowest_prefix, highest_prefix;
  std::string_view micro;      // the prefix of 10^-6
  std::string_view separator;  // between the number and its prefix
  // Beyond the prefixes, a value takes the nearest one ("0.001 p"); else it is written as
  // a plain number.
  bool clamped;
};

// As parts are marked, in ASCII: "9.1k", "390n", "64.909n".
inline constexpr EngineeringStyle kPartMarking{5, -15, 12, "u", "", false};

// The prefix is that of the power of a thousand at or below the value; a mantissa that
// rounds up to 1000 moves to the next prefix where there is one. Zero, nan and inf, and
// beyond unclamped prefixes any value, are the plain number with no separator ("0").
std::string EngineeringText(double value, const EngineeringStyle& style = kPartMarking);

// The exponent of the prefix a power of ten is written with: the multiple of three at or
// below it, held within the style's prefixes.
int PrefixExponent(int decimal_exponent, const EngineeringStyle& style);

// The prefix of 10^prefix_exponent (a multiple of three within -15 .. 12).
std::string_view PrefixText(int prefix_exponent, const EngineeringStyle& style);

}  // namespace lokr
