#include "cli/number_text.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace lokr::cli {

std::string ShortestText(float v) {
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return ec == std::errc{} ? std::string(buffer, end) : std::string("0");
}

std::string ShortestText(double v) {
  if (std::fabs(v) <= FLT_MAX) {
    const auto narrow = static_cast<float>(v);
    if (static_cast<double>(narrow) == v) return ShortestText(narrow);
  }
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return ec == std::errc{} ? std::string(buffer, end) : std::string("0");
}

std::string SixDigitText(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

}  // namespace lokr::cli
