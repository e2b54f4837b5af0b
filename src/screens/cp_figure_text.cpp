#include "screens/cp_figure_text.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "text/engineering_text.h"

namespace lokr {

namespace {

constexpr EngineeringStyle kFigureStyle{5, -15, 12, "u", " ", false};
// A closed-loop peak on the edge of stability has no bound.
constexpr std::string_view kUnbounded = "unbounded";

}  // namespace

std::string CpEngineeringText(double value, std::string_view unit) {
  if (!std::isfinite(value)) return std::string(kUnbounded);
  std::string text = EngineeringText(value, kFigureStyle);
  if (!text.empty() && std::isdigit(static_cast<unsigned char>(text.back())))
    text += ' ';  // beyond the prefixes: "2.8611e+307 Hz"
  return text + std::string(unit);
}

std::string CpPlainText(double value, std::string_view unit) {
  if (!std::isfinite(value)) return std::string(kUnbounded);
  char text[48];
  std::snprintf(text, sizeof text, "%.6g", value);
  return std::string(text) + (unit.empty() ? "" : " " + std::string(unit));
}

}  // namespace lokr
