#pragma once
// The checks every input of the library passes, each throwing InputError with the value's
// name. NaN and infinity fail every check.

#include <string>

namespace lokr::chargepump {

// A current, gain, ratio, frequency or component: finite and above 0.
void RequirePositive(const std::string& name, double value);

// A fraction such as T31 or T43: finite, at least 0 and below 1.
void RequireFractionBelowOne(const std::string& name, double value);

// A phase margin in degrees: strictly between 0 and 90.
void RequireAngleBetween0And90Deg(const std::string& name, double value_deg);

// A quantity formed from inputs (named by the one to change, the formula in the message)
// that must be a positive double of full precision, neither overflowed nor underflowed.
void RequireRepresentable(const std::string& name, double value, const std::string& formula);

}  // namespace lokr::chargepump
