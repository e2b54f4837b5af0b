#include "text/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace lokr {

namespace {

// The exact decimal digits of |v| (a float widened to double is exact) as a digit string
// and the power of ten of its first digit: v = 0.d1d2d3... * 10^(exp10 + 1).
struct ExactDigits {
  std::string digits;
  int exp10 = 0;  // exponent of the first digit
};

ExactDigits Exact(double v) {
  // 120 decimals hold every digit of a float; to_chars gives printf's digits, without its
  // multi-precision arithmetic.
  char buf[200];
  const char* end =
      std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 120).ptr;
  ExactDigits d;
  const char* p = buf;
  for (; p != end && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') d.digits.push_back(*p);
  // The exponent: "e", a sign, two or more digits.
  const bool negative = p + 1 < end && p[1] == '-';
  for (const char* q = p + 2; q < end; ++q) d.exp10 = d.exp10 * 10 + (*q - '0');
  if (negative) d.exp10 = -d.exp10;
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// Rounds a digit string to `keep` digits, half up (on the exact digits, so a value that
// only looks half-way is decided by what is held). Returns the kept digits; `carry` is
// set when rounding added a digit in front (999 -> 1000).
std::string RoundDigits(const std::string& digits, int keep, bool& carry) {
  carry = false;
  if (keep < 0) return {};
  if (static_cast<int>(digits.size()) <= keep) {
    std::string s = digits;
    s.append(keep - digits.size(), '0');
    return s;
  }
  std::string s = digits.substr(0, keep);
  if (digits[keep] >= '5') {
    int i = keep - 1;
    for (; i >= 0; --i) {
      if (s[i] == '9') {
        s[i] = '0';
      } else {
        ++s[i];
        break;
      }
    }
    if (i < 0) {
      s.insert(s.begin(), '1');
      carry = true;
    }
  }
  return s;
}

// |v| rounded to q decimals, half away from zero: integer digits (no leading zeros, may
// be empty for 0) and exactly q decimal digits.
void FixedParts(double v, int q, std::string& int_digits, std::string& dec_digits) {
  int_digits.clear();
  dec_digits.clear();
  if (v == 0) {
    dec_digits.assign(q, '0');
    return;
  }
  const ExactDigits e = Exact(v);
  // Digits before the point: exp10 + 1 (may be <= 0).
  const int before = e.exp10 + 1;
  const int keep = before + q;
  bool carry = false;
  std::string kept;
  if (keep >= 0) {
    kept = RoundDigits(e.digits, keep, carry);
  } else {
    kept = std::string();
  }
  int before_kept = before + (carry ? 1 : 0);
  // Pad on the left so the string holds at least q digits after the point.
  std::string all = kept;
  if (before_kept < 0) {
    all.insert(0, static_cast<size_t>(-before_kept), '0');
    before_kept = 0;
  }
  if (static_cast<int>(all.size()) < before_kept + q) all.append(before_kept + q - all.size(), '0');
  int_digits = all.substr(0, before_kept);
  dec_digits = all.substr(before_kept, q);
  const auto nz = int_digits.find_first_not_of('0');
  int_digits = nz == std::string::npos ? std::string() : int_digits.substr(nz);
}

std::string ExponentForm(double v, int p, int q) {
  const int int_positions = p > 1 ? p - 1 : 1;
  const int significant = int_positions + q;
  const ExactDigits e = Exact(v);
  bool carry = false;
  std::string kept = RoundDigits(e.digits, significant, carry);
  int exp10 = e.exp10 + (carry ? 1 : 0);
  if (carry) kept.pop_back();
  const int shown_exp = exp10 - (int_positions - 1);
  std::string s = "%";
  s += v < 0 ? "-" : " ";
  s += kept.substr(0, int_positions);
  if (q > 0) {
    s += ".";
    s += kept.substr(int_positions, q);
  }
  char ex[16];
  std::snprintf(ex, sizeof ex, "E%c%02d", shown_exp < 0 ? '-' : '+', std::abs(shown_exp));
  s += ex;
  return s;
}

// Infinities and NaN in C's spelling, so that a fault that lets one reach the screen is
// seen (and caught by the tests) instead of being written as 0.
std::string NonNumberText(double value) {
  if (std::isnan(value)) return "nan";
  return value < 0 ? "-inf" : "inf";
}

std::string FormatPicture(std::string_view picture, double value) {
  // Locate the numeric field.
  size_t start = picture.find_first_of("#.");
  while (start != std::string_view::npos && picture[start] == '.' &&
         (start + 1 >= picture.size() || picture[start + 1] != '#'))
    start = picture.find_first_of("#.", start + 1);
  if (start == std::string_view::npos) return std::string(picture);
  size_t end = start;
  int p = 0, q = 0;
  bool point = false;
  while (end < picture.size() && (picture[end] == '#' || (picture[end] == '.' && !point))) {
    if (picture[end] == '.')
      point = true;
    else if (point)
      ++q;
    else
      ++p;
    ++end;
  }

  if (!std::isfinite(value)) {
    // Never computed by checked arithmetic; shown for what it is rather than as a number.
    std::string text = NonNumberText(value);
    const size_t width = end - start;
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return std::string(picture.substr(0, start)) + text + std::string(picture.substr(end));
  }
  std::string int_digits, dec_digits;
  FixedParts(value, q, int_digits, dec_digits);
  if (int_digits.empty() && p > 0) int_digits = "0";
  std::string head = (value < 0 ? "-" : "") + int_digits;
  std::string field;
  const int len = static_cast<int>(head.size());
  if (len - p >= 5) {
    field = ExponentForm(value, p, q);
  } else {
    if (len < p)
      field = std::string(p - len, ' ') + head;
    else if (len > p)
      field = "%" + head;
    else
      field = head;
    if (point) field += "." + dec_digits;
  }
  return std::string(picture.substr(0, start)) + field + std::string(picture.substr(end));
}

}  // namespace

std::string UsingFormat(std::string_view picture, float value) {
  return FormatPicture(picture, value);
}

std::string UsingFormatDouble(std::string_view picture, double value) {
  return FormatPicture(picture, value);
}

std::string NumberText(float value) {
  if (value == 0) return "0";
  if (!std::isfinite(value)) return NonNumberText(value);
  const ExactDigits e = Exact(value);
  bool carry = false;
  std::string d = RoundDigits(e.digits, 7, carry);
  int first_exp = e.exp10 + (carry ? 1 : 0);
  if (carry) d.pop_back();
  while (d.size() > 1 && d.back() == '0') d.pop_back();
  const int n = static_cast<int>(d.size());
  const int exp = first_exp - (n - 1);  // value = D * 10^exp
  // Built by appending: a literal + string here trips GCC 12's false -Wrestrict in Release.
  std::string s = value < 0 ? "-" : "";
  if (std::abs(exp) > 7 || n + exp > 7) {
    s += d[0];
    if (n > 1) {
      s += '.';
      s.append(d, 1);
    }
    const int shown = exp + n - 1;
    char ex[16];
    std::snprintf(ex, sizeof ex, "E%c%02d", shown < 0 ? '-' : '+', std::abs(shown));
    s += ex;
  } else if (exp >= 0) {
    s += d;
    s.append(exp, '0');
  } else if (n + exp >= 1) {
    s.append(d, 0, n + exp);
    s += '.';
    s.append(d, n + exp);
  } else {
    s += '.';
    s.append(-(n + exp), '0');
    s += d;
  }
  return s;
}

}  // namespace lokr
