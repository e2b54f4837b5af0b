#include "cli/value_parser.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

#include "core/checked_math.h"
#include "core/failure.h"
#include "text/number_reader.h"

namespace lokr::cli {

namespace {

struct Suffix {
  std::string_view text;
  int power;
};

// Longest first, so that "meg" wins over "m".
constexpr std::array<Suffix, 10> kSuffixes = {{
    {"meg", 6},
    {"\xC2\xB5", -6},  // MICRO SIGN
    {"\xCE\xBC", -6},  // GREEK SMALL LETTER MU
    {"p", -12},
    {"n", -9},
    {"u", -6},
    {"m", -3},
    {"k", 3},
    {"M", 6},
    {"G", 9},
}};

struct UnitSpelling {
  Unit unit;
  std::string_view text;  // compared without regard to case
  // Taken only where it is the unit asked for: "K" elsewhere is more likely a mistyped
  // kilo than a temperature, and is refused as unknown.
  bool only_where_asked = false;
};

constexpr UnitSpelling kUnitSpellings[] = {
    {Unit::kDegrees, "deg"},
    {Unit::kDegrees, "\xC2\xB0"},  // DEGREE SIGN
    {Unit::kHertz, "Hz"},
    {Unit::kHertzPerVolt, "Hz/V"},
    {Unit::kVoltsPerRadian, "V/rad"},
    {Unit::kOhms, "Ohm"},
    {Unit::kOhms, "Ohms"},
    {Unit::kOhms, "\xCE\xA9"},      // GREEK CAPITAL LETTER OMEGA
    {Unit::kOhms, "\xE2\x84\xA6"},  // OHM SIGN
    {Unit::kFarads, "F"},
    {Unit::kPercent, "%"},
    {Unit::kDbcPerHz, "dBc/Hz"},
    {Unit::kDbcPerHz, "dBc"},
    {Unit::kVoltsPerRootHz, "V/rtHz"},
    {Unit::kVoltsPerRootHz, "V/\xE2\x88\x9AHz"},  // SQUARE ROOT
    {Unit::kAmpsPerRootHz, "A/rtHz"},
    {Unit::kAmpsPerRootHz, "A/\xE2\x88\x9AHz"},
    {Unit::kKelvin, "K", true},
    // Likewise "A": elsewhere it is refused as unknown, as it always was.
    {Unit::kAmps, "A", true},
};

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// The unit a spelling names, if any: the one asked for first.
const UnitSpelling* FindUnit(std::string_view text, Unit asked) {
  for (const UnitSpelling& s : kUnitSpellings)
    if (s.unit == asked && SameText(s.text, text)) return &s;
  for (const UnitSpelling& s : kUnitSpellings)
    if (!s.only_where_asked && SameText(s.text, text)) return &s;
  return nullptr;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string_view UnitName(Unit unit) {
  switch (unit) {
    case Unit::kRatio:
      return "";
    case Unit::kDegrees:
      return "deg";
    case Unit::kHertz:
      return "Hz";
    case Unit::kHertzPerVolt:
      return "Hz/V";
    case Unit::kVoltsPerRadian:
      return "V/rad";
    case Unit::kOhms:
      return "Ohm";
    case Unit::kFarads:
      return "F";
    case Unit::kPercent:
      return "%";
    case Unit::kDbcPerHz:
      return "dBc/Hz";
    case Unit::kVoltsPerRootHz:
      return "V/rtHz";
    case Unit::kAmpsPerRootHz:
      return "A/rtHz";
    case Unit::kKelvin:
      return "K";
    case Unit::kAmps:
      return "A";
  }
  return "";
}

namespace {

// The value as one decimal number, "<mantissa>E<exponent>", the suffix's power added to
// the exponent; the unit checked and dropped.
std::string DecimalText(std::string_view text, Unit unit) {
  const std::string quoted = "'" + std::string(text) + "'";
  size_t i = 0;
  std::string mantissa;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) mantissa += text[i++];
  bool digits = false, point = false;
  while (i < text.size() && (IsDigit(text[i]) || (text[i] == '.' && !point))) {
    if (text[i] == '.')
      point = true;
    else
      digits = true;
    mantissa += text[i++];
  }
  if (!digits) throw UsageError(quoted + " is not a number");

  // An exponent is E or e followed by digits; an 'e' followed by anything else is left to
  // the suffix and unit (none of them starts with it).
  long exponent = 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    size_t j = i + 1;
    bool negative = false;
    if (j < text.size() && (text[j] == '-' || text[j] == '+')) negative = text[j++] == '-';
    if (j < text.size() && IsDigit(text[j])) {
      long e = 0;
      while (j < text.size() && IsDigit(text[j])) {
        if (e < 100000) e = e * 10 + (text[j] - '0');
        ++j;
      }
      exponent = negative ? -e : e;
      i = j;
    }
  }

  std::string_view rest = text.substr(i);
  int power = 0;
  for (const Suffix& s : kSuffixes) {
    if (rest.substr(0, s.text.size()) == s.text) {
      power = s.power;
      rest.remove_prefix(s.text.size());
      break;
    }
  }
  // "F" is a unit and no suffix: "1F" is one farad; "1mF" milli, "1MF" mega.
  if (!rest.empty()) {
    const UnitSpelling* spelled = FindUnit(rest, unit);
    if (!spelled) throw UsageError(quoted + ": unknown suffix or unit '" + std::string(rest) + "'");
    if (spelled->unit != unit) {
      const std::string wanted =
          unit == Unit::kRatio ? "a plain ratio" : "in " + std::string(UnitName(unit));
      throw UsageError(quoted + ": the unit '" + std::string(rest) + "' does not fit (" + wanted +
                       ")");
    }
  }
  return mantissa + "E" + std::to_string(exponent + power);
}

}  // namespace

float ParseValue(std::string_view text, Unit unit) {
  const std::string number = DecimalText(text, unit);
  try {
    return Store(ParseNumberText(number, true));
  } catch (const Failure&) {
    throw UsageError("'" + std::string(text) + "' is too large");
  }
}

double ParseDoubleValue(std::string_view text, Unit unit) {
  std::string number = DecimalText(text, unit);
  if (number.front() == '+') number.erase(0, 1);  // from_chars takes no plus sign
  double v = 0;
  const char* end = number.data() + number.size();
  const auto [ptr, ec] = std::from_chars(number.data(), end, v);
  // Out of range both ways: an overflow, and a value below the smallest normal double,
  // which would carry fewer digits than were typed.
  if (ec != std::errc() || ptr != end || !std::isfinite(v) || (v != 0 && !std::isnormal(v)))
    throw UsageError("'" + std::string(text) + "' lies outside the range of double precision");
  return v;
}

}  // namespace lokr::cli
