#include "chargepump/input_checks.h"

#include <cmath>

#include "chargepump/input_error.h"

namespace lokr::chargepump {
namespace {

void RequireFinite(const std::string& name, double value) {
  if (!std::isfinite(value)) throw InputError(name, "must be a finite number");
}

}  // namespace

void RequirePositive(const std::string& name, double value) {
  RequireFinite(name, value);
  if (!(value > 0)) throw InputError(name, "must be greater than 0");
}

void RequireFractionBelowOne(const std::string& name, double value) {
  RequireFinite(name, value);
  if (!(value >= 0 && value < 1)) throw InputError(name, "must be at least 0 and below 1");
}

void RequireAngleBetween0And90Deg(const std::string& name, double value_deg) {
  RequireFinite(name, value_deg);
  if (!(value_deg > 0 && value_deg < 90))
    throw InputError(name, "must be between 0 and 90 deg (both excluded)");
}

void RequireRepresentable(const std::string& name, double value, const std::string& formula) {
  if (!(std::isnormal(value) && value > 0))
    throw InputError(name, formula + " falls outside double precision");
}

}  // namespace lokr::chargepump
