#pragma once
// The frequencies a `lokr cp` sweep or deck covers: --from and --to, by default whole
// decades from two below the decade of the loop's crossover to three above its start (so
// fc lies at least two decades inside each end: 100 Hz to 10 MHz for fc 60.6 kHz), and
// for the sweep --points.

#include <CLI/CLI.hpp>
#include <string>

namespace lokr::cli {

inline constexpr int kCpDecadesBelowFc = 2;
inline constexpr int kCpDecades = 5;
inline constexpr int kCpPointsPerDecade = 50;
// The sweep's default count: kCpPointsPerDecade a decade over the default range.
inline constexpr int kCpSweepPoints = kCpDecades * kCpPointsPerDecade + 1;

struct CpGridTexts {
  std::string from, to, points;
};

struct CpGrid {
  double from_hz = 0, to_hz = 0;
  int points = kCpSweepPoints;
};

// --from and --to, with `what` naming the table or analysis in their help.
void AddCpRangeOptions(CLI::App& sub, CpGridTexts& a, const std::string& what);
// --points.
void AddCpPointsOption(CLI::App& sub, CpGridTexts& a);

// The grid for a loop whose crossover is fc_hz. Throws UsageError.
CpGrid CpGridOf(const CpGridTexts& a, double fc_hz);

}  // namespace lokr::cli
