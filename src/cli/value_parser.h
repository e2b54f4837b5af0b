#pragma once
// Values typed on the command line: a number as the entry screens read it, an optional
// engineering suffix (p n u µ m k M G, case-sensitive; "meg" is also mega) and an
// optional unit that must be the parameter's own ("1kHz", "4.7nF", "10kOhm", "45deg",
// "5%", "-100dBc/Hz", "10nV/rtHz", "300K", "5mA").

#include <string>
#include <string_view>

#include "cli/usage_error.h"

namespace lokr::cli {

enum class Unit {
  kRatio,
  kDegrees,
  kHertz,
  kHertzPerVolt,
  kVoltsPerRadian,
  kOhms,
  kFarads,
  kPercent,
  kDbcPerHz,
  kVoltsPerRootHz,
  kAmpsPerRootHz,
  kKelvin,
  kAmps,
};

// The unit as --help and the messages name it ("Hz", "Ohm", ...); empty for a ratio.
std::string_view UnitName(Unit unit);

// The float the entry screens would hold for the same value typed in full: the digits
// and the exponent (with the suffix's power of ten added to it) are read as one number
// and stored in single precision. Throws UsageError, without an option, for anything
// else, also for a value that does not fit a float.
float ParseValue(std::string_view text, Unit unit);

// The same text read as the nearest double, for the double-precision loop families: the
// digits and the exponent with the suffix's power added, rounded once. Throws UsageError,
// without an option, as ParseValue does, also for a value outside the doubles' range.
double ParseDoubleValue(std::string_view text, Unit unit);

}  // namespace lokr::cli
