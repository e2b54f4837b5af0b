#pragma once
// The values of options as typed, read and checked: each reader throws UsageError naming
// the option it is given.

#include <string>

#include "cli/value_parser.h"
#include "core/wall_time.h"

namespace lokr::cli {

// NAME or NAME.LKR under the design-file name rules: the file name with its extension.
std::string DesignFileName(const std::string& option, const std::string& typed);
float HertzOf(const std::string& option, const std::string& text);
// A value in `unit`, any sign.
float ValueIn(const std::string& option, const std::string& text, Unit unit);
// A whole number in decimal digits from `lowest` to `highest`.
unsigned long long WholeNumberOf(const std::string& option, const std::string& text,
                                 unsigned long long lowest, unsigned long long highest);
// --at's "YYYY-MM-DDTHH:MM:SS".
WallTime WallTimeOf(const std::string& text);

}  // namespace lokr::cli
