#include "cli/engineering_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace lokr::cli {

namespace {

// Powers of a thousand from 1e-15 to 1e12.
constexpr const char* kPrefixes[] = {"f", "p", "n", "u", "m", "", "k", "M", "G", "T"};
constexpr int kUnitIndex = 5;
constexpr int kPrefixCount = sizeof kPrefixes / sizeof kPrefixes[0];

std::string Formatted(double mantissa, int digits, const char* prefix) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*g%s", digits, mantissa, prefix);
  return text;
}

}  // namespace

std::string EngineeringText(double value, int digits) {
  if (value == 0 || !std::isfinite(value)) return Formatted(value, digits, "");
  int index = kUnitIndex + static_cast<int>(std::floor(std::log10(std::fabs(value)) / 3));
  if (index < 0 || index >= kPrefixCount) return Formatted(value, digits, "");
  double mantissa = value / std::pow(1000.0, index - kUnitIndex);
  // Rounding to the digits shown may carry into the next prefix: 999.996 -> 1k.
  char rounded[48];
  std::snprintf(rounded, sizeof rounded, "%.*g", digits, std::fabs(mantissa));
  if (std::atof(rounded) >= 1000 && index + 1 < kPrefixCount) {
    ++index;
    mantissa /= 1000;
  }
  return Formatted(mantissa, digits, kPrefixes[index]);
}

}  // namespace lokr::cli
