#include "pictures/figure_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "text/number_format.h"

namespace lokr::pictures {

namespace {

struct Prefix {
  int exponent;
  const char* text;
};
// UTF-8: the micro sign.
constexpr Prefix kPrefixes[] = {{-12, "p"}, {-9, "n"}, {-6, "\xC2\xB5"}, {-3, "m"},
                                {0, ""},    {3, "k"},  {6, "M"},         {9, "G"}};

const Prefix& PrefixFor(int exponent) {
  const Prefix* best = &kPrefixes[0];
  for (const Prefix& p : kPrefixes)
    if (p.exponent <= exponent) best = &p;
  return *best;
}

std::string Trimmed(std::string s) {
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string EngineeringText(double value, std::string_view unit) {
  if (!std::isfinite(value)) return "-";
  if (value == 0) return "0 " + std::string(unit);
  const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
  const Prefix& p = PrefixFor(exponent - ((exponent % 3) + 3) % 3);
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.4g", value / std::pow(10.0, p.exponent));
  // 999.96 rounds to "1000": the next prefix writes it as "1".
  if (std::string(digits) == "1000" || std::string(digits) == "-1000") {
    const Prefix& next = PrefixFor(p.exponent + 3);
    if (next.exponent != p.exponent)
      return std::string(value < 0 ? "-1 " : "1 ") + next.text + std::string(unit);
  }
  return std::string(digits) + " " + p.text + std::string(unit);
}

std::string EngineeringRangeText(double low, double high, std::string_view unit) {
  const double larger = std::max(std::fabs(low), std::fabs(high));
  if (!std::isfinite(low) || !std::isfinite(high)) return "-";
  if (larger == 0) return "0 .. 0 " + std::string(unit);
  const int exponent = static_cast<int>(std::floor(std::log10(larger)));
  const Prefix& p = PrefixFor(exponent - ((exponent % 3) + 3) % 3);
  char digits[64];
  const double scale = std::pow(10.0, p.exponent);
  std::snprintf(digits, sizeof digits, "%.4g .. %.4g ", low / scale, high / scale);
  return digits + std::string(p.text) + std::string(unit);
}

std::string DecadeText(int exponent) {
  const int group = static_cast<int>(std::floor(exponent / 3.0)) * 3;
  const Prefix& p = PrefixFor(group);
  const int digits = exponent - p.exponent;
  std::string number = "1";
  for (int i = 0; i < digits; ++i) number += '0';
  if (digits < 0) {  // beyond the smallest prefix
    char text[32];
    std::snprintf(text, sizeof text, "%g", std::pow(10.0, exponent - p.exponent));
    number = text;
  }
  return number + " " + p.text + "Hz";
}

std::string FixedText(std::string_view picture, float value) {
  return Trimmed(UsingFormat(picture, value));
}

}  // namespace lokr::pictures
