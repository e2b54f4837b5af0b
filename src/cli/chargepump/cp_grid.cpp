#include "cli/chargepump/cp_grid.h"

#include <cmath>

#include "cli/usage_error.h"
#include "cli/value_parser.h"
#include "cli/value_readers.h"

namespace lokr::cli {

namespace {

double HertzOption(const std::string& option, const std::string& text) {
  double v = 0;
  try {
    v = ParseDoubleValue(text, Unit::kHertz);
  } catch (const UsageError& e) {
    throw UsageError(option, e.message());
  }
  if (!(v > 0)) throw UsageError(option, "'" + text + "' must be greater than 0");
  return v;
}

}  // namespace

void AddCpRangeOptions(CLI::App& sub, CpGridTexts& a, const std::string& what) {
  sub.add_option("--from", a.from,
                 "first frequency of " + what + " [Hz] (default the decade " +
                     std::to_string(kCpDecadesBelowFc) + " below fc's)")
      ->type_name("VALUE[Hz]");
  sub.add_option("--to", a.to,
                 "last frequency of " + what + " [Hz] (default " + std::to_string(kCpDecades) +
                     " decades above --from's default)")
      ->type_name("VALUE[Hz]");
}

void AddCpPointsOption(CLI::App& sub, CpGridTexts& a) {
  sub.add_option("--points", a.points,
                 "points, log-spaced [2 or more] (default " + std::to_string(kCpSweepPoints) + ")")
      ->type_name("N");
}

CpGrid CpGridOf(const CpGridTexts& a, double fc_hz) {
  const double decade = std::floor(std::log10(fc_hz)) - kCpDecadesBelowFc;
  CpGrid grid;
  grid.from_hz = a.from.empty() ? std::pow(10.0, decade) : HertzOption("--from", a.from);
  grid.to_hz = a.to.empty() ? std::pow(10.0, decade + kCpDecades) : HertzOption("--to", a.to);
  if (!a.points.empty())
    grid.points = static_cast<int>(WholeNumberOf("--points", a.points, 2, 999999));
  if (!(grid.to_hz > grid.from_hz)) throw UsageError("--to", "must be above --from");
  return grid;
}

}  // namespace lokr::cli
