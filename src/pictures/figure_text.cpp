#include "pictures/figure_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "text/engineering_text.h"
#include "text/number_format.h"

namespace lokr::pictures {

namespace {

// Four digits and a blank before the prefix, p to G with the micro sign in UTF-8.
constexpr EngineeringStyle kFigureStyle{4, -12, 9, "\xC2\xB5", " ", true};

std::string Trimmed(std::string s) {
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string EngineeringText(double value, std::string_view unit) {
  if (!std::isfinite(value)) return "-";
  if (value == 0) return "0 " + std::string(unit);
  return lokr::EngineeringText(value, kFigureStyle) + std::string(unit);
}

std::string EngineeringRangeText(double low, double high, std::string_view unit) {
  const double larger = std::max(std::fabs(low), std::fabs(high));
  if (!std::isfinite(low) || !std::isfinite(high)) return "-";
  if (larger == 0) return "0 .. 0 " + std::string(unit);
  const int exponent = static_cast<int>(std::floor(std::log10(larger)));
  const int prefix = PrefixExponent(exponent, kFigureStyle);
  char digits[64];
  const double scale = std::pow(10.0, prefix);
  std::snprintf(digits, sizeof digits, "%.4g .. %.4g ", low / scale, high / scale);
  return digits + std::string(PrefixText(prefix, kFigureStyle)) + std::string(unit);
}

std::string DecadeText(int exponent) {
  const int prefix = PrefixExponent(exponent, kFigureStyle);
  const int digits = exponent - prefix;
  std::string number = "1";
  for (int i = 0; i < digits; ++i) number += '0';
  if (digits < 0) {  // beyond the smallest prefix
    char text[32];
    std::snprintf(text, sizeof text, "%g", std::pow(10.0, exponent - prefix));
    number = text;
  }
  return number + " " + std::string(PrefixText(prefix, kFigureStyle)) + "Hz";
}

std::string FixedText(std::string_view picture, float value) {
  return Trimmed(UsingFormat(picture, value));
}

}  // namespace lokr::pictures
