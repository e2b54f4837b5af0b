#pragma once
// Figures as a picture writes them: engineering notation with an SI prefix and a unit
// ("15.92 kΩ", "100 kHz"), and fixed decimals through the program's number pictures.

#include <string>
#include <string_view>

namespace lokr::pictures {

// Four significant digits, trailing zeros dropped, prefix from p to G.
std::string EngineeringText(double value, std::string_view unit);

// Two values in the prefix of the larger one: "15.52 .. 16.31 kHz".
std::string EngineeringRangeText(double low, double high, std::string_view unit);

// A decade of the frequency axis: "100 mHz", "1 Hz", "10 kHz", "1 GHz".
std::string DecadeText(int exponent);

// `value` by a number picture such as "####.##", blanks trimmed.
std::string FixedText(std::string_view picture, float value);

}  // namespace lokr::pictures
