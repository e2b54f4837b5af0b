#include "cli/value_readers.h"

#include <charconv>
#include <cstdio>

#include "files/design_file.h"

namespace lokr::cli {

// NAME or NAME.LKR under the design-file name rules; the file name with its extension.
std::string DesignFileName(const std::string& option, const std::string& typed) {
  const std::string name = WithoutDesignExtension(NormalizeDesignName(typed));
  if (!IsDesignName(name))
    throw UsageError(
        option, "'" + typed + "' is not a design name (1 to 8 letters, digits or _-!#$%&'()@^{}~)");
  return name + std::string(kDesignExtension);
}

// "YYYY-MM-DDTHH:MM:SS" (or a blank for the T).
WallTime WallTimeOf(const std::string& text) {
  WallTime t{};
  char sep = 0;
  char end = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%c", &t.year, &t.month, &t.day, &sep,
                  &t.hour, &t.minute, &t.second, &end) != 7 ||
      (sep != 'T' && sep != ' ') || t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 ||
      t.hour > 23 || t.minute > 59 || t.second > 59 || t.year < 0 || t.hour < 0 || t.minute < 0 ||
      t.second < 0)
    throw UsageError("--at", "'" + text + "' is not a date and time YYYY-MM-DDTHH:MM:SS");
  return t;
}

float ValueIn(const std::string& option, const std::string& text, Unit unit) {
  try {
    return ParseValue(text, unit);
  } catch (const UsageError& e) {
    throw UsageError(option, e.message());
  }
}

unsigned long long WholeNumberOf(const std::string& option, const std::string& text,
                                 unsigned long long lowest, unsigned long long highest) {
  unsigned long long v = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, v);
  if (text.empty() || text[0] < '0' || text[0] > '9' || ec != std::errc() || ptr != end ||
      v < lowest || v > highest)
    throw UsageError(option, "'" + text + "' must be a whole number from " +
                                 std::to_string(lowest) + " to " + std::to_string(highest));
  return v;
}

float HertzOf(const std::string& option, const std::string& text) {
  float v = 0;
  try {
    v = ParseValue(text, Unit::kHertz);
  } catch (const UsageError& e) {
    throw UsageError(option, e.message());
  }
  if (!(v > 0)) throw UsageError(option, "'" + text + "' must be greater than 0");
  return v;
}

}  // namespace lokr::cli
