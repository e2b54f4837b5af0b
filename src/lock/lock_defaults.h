#pragma once
// A lock run's settings where none are given: the command line's defaults of `lokr cp
// lock` and `lokr lock`, and the test values of the charge-pump screens' F8 entry.

namespace lokr::lock {

inline constexpr double kDefaultLockTolHz = 1e3;
// The duration, unless given: this many times 1/fc (FO for the active loop).
inline constexpr double kDefaultLockPeriodsOfFc = 40;

}  // namespace lokr::lock
