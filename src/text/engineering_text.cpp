#include "text/engineering_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace lokr {

namespace {

// Powers of a thousand from 10^-15; the micro prefix is the style's.
constexpr int kLowestExponent = -15;
constexpr std::string_view kPrefixes[] = {"f", "p", "n", "u", "m", "", "k", "M", "G", "T"};
constexpr int kMicroExponent = -6;

std::string Digits(double v, int digits) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*g", digits, v);
  return text;
}

// The multiple of three at or below e.
int ThousandsBelow(int e) { return e - ((e % 3) + 3) % 3; }

}  // namespace

int PrefixExponent(int decimal_exponent, const EngineeringStyle& style) {
  return std::clamp(ThousandsBelow(decimal_exponent), style.lowest_prefix, style.highest_prefix);
}

std::string_view PrefixText(int prefix_exponent, const EngineeringStyle& style) {
  if (prefix_exponent == kMicroExponent) return style.micro;
  return kPrefixes[(prefix_exponent - kLowestExponent) / 3];
}

std::string EngineeringText(double value, const EngineeringStyle& style) {
  if (value == 0 || !std::isfinite(value)) return Digits(value, style.digits);
  const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
  const int group = ThousandsBelow(exponent);
  if (!style.clamped && (group < style.lowest_prefix || group > style.highest_prefix))
    return Digits(value, style.digits);
  int prefix = PrefixExponent(exponent, style);
  double mantissa = value / std::pow(10.0, prefix);
  // Rounding to the digits shown may carry into the next prefix: 999.996 -> 1k.
  if (std::atof(Digits(std::fabs(mantissa), style.digits).c_str()) >= 1000 &&
      prefix + 3 <= style.highest_prefix) {
    prefix += 3;
    mantissa /= 1000;
  }
  return Digits(mantissa, style.digits) + std::string(style.separator) +
         std::string(PrefixText(prefix, style));
}

}  // namespace lokr
