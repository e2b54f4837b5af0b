#include "text/number_reader.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "core/checked_math.h"
#include "core/failure.h"

namespace lokr {

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Exponents are clamped long before they could overflow the conversion.
constexpr int kExponentCap = 100000;
}  // namespace

double ParseNumberText(std::string_view text, bool file_syntax) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || (file_syntax && text[i] == '+'))) {
    negative = text[i] == '-';
    ++i;
  }
  std::string mantissa;
  bool point = false, any_digit = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (IsDigit(c)) {
      any_digit = true;
      mantissa.push_back(c);
    } else if (c == '.' && !point) {
      point = true;
      mantissa.push_back(c);
    } else {
      break;
    }
  }
  if (!any_digit) return 0;
  long exponent = 0;
  if (i < text.size()) {
    const char c = text[i];
    const bool letter = c == 'E' || (file_syntax && (c == 'e' || c == 'D' || c == 'd'));
    if (letter) {
      size_t j = i + 1;
      bool exp_negative = false;
      if (j < text.size() && (text[j] == '-' || (file_syntax && text[j] == '+'))) {
        exp_negative = text[j] == '-';
        ++j;
      }
      for (; j < text.size() && IsDigit(text[j]); ++j)
        if (exponent < kExponentCap) exponent = exponent * 10 + (text[j] - '0');
      if (exp_negative) exponent = -exponent;
    }
  }
  // Leading zeros and long digit strings are fine for strtod; the exponent is capped.
  std::string s = mantissa + "e" + std::to_string(exponent);
  errno = 0;
  double v = std::strtod(s.c_str(), nullptr);
  if (std::isinf(v)) Fail(error::kOverflow);
  if (errno == ERANGE && std::fabs(v) < 1) v = 0;  // an underflow reads as 0
  return negative ? -v : v;
}

std::vector<float> ReadFileNumbers(std::string_view file_text, int count) {
  const size_t eof = file_text.find('\x1a');
  if (eof != std::string_view::npos) file_text = file_text.substr(0, eof);
  auto is_blank = [](char c) { return c == ' ' || c == '\t'; };
  auto is_line_end = [](char c) { return c == '\r' || c == '\n'; };
  std::vector<float> values;
  size_t i = 0;
  while (static_cast<int>(values.size()) < count) {
    while (i < file_text.size() && (is_blank(file_text[i]) || is_line_end(file_text[i]))) ++i;
    if (i >= file_text.size()) Fail(error::kInputPastEnd);
    const size_t start = i;
    while (i < file_text.size() && !is_blank(file_text[i]) && !is_line_end(file_text[i]) &&
           file_text[i] != ',')
      ++i;
    const std::string_view token = file_text.substr(start, i - start);
    while (i < file_text.size() && is_blank(file_text[i])) ++i;
    if (i < file_text.size() && file_text[i] == ',') ++i;
    values.push_back(Store(ParseNumberText(token, true)));
  }
  return values;
}

}  // namespace lokr
