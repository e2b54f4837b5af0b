#include "chargepump/filter.h"

#include <array>

#include "chargepump/input_checks.h"
#include "chargepump/input_error.h"

namespace lokr::chargepump {
namespace {

struct Part {
  const char* name;
  double Components::*value;
  int first_order;  // the lowest order that has the part
};

// The active forms have no C4 or R4 (their highest order is 3), so one table serves both.
constexpr std::array<Part, 7> kParts{{{"C1", &Components::C1, 2},
                                      {"C2", &Components::C2, 2},
                                      {"R2", &Components::R2, 2},
                                      {"C3", &Components::C3, 3},
                                      {"R3", &Components::R3, 3},
                                      {"C4", &Components::C4, 4},
                                      {"R4", &Components::R4, 4}}};

}  // namespace

std::string FilterKindName(FilterKind kind) {
  return std::string(kind.form == FilterForm::kPassive ? "passive" : "active") + " order " +
         std::to_string(kind.order);
}

void CheckFilterKind(FilterKind kind) {
  const int highest = kind.form == FilterForm::kPassive ? 4 : 3;
  if (kind.order < 2 || kind.order > highest)
    throw InputError("order", kind.form == FilterForm::kPassive
                                  ? "a passive filter has order 2, 3 or 4"
                                  : "an active filter has order 2 or 3");
}

void CheckFilter(const Filter& filter) {
  CheckFilterKind(filter.kind);
  for (const Part& part : kParts) {
    const double value = filter.parts.*part.value;
    if (part.first_order <= filter.kind.order)
      RequirePositive(part.name, value);
    else if (value != 0)
      throw InputError(
          part.name, "is not a part of a " + FilterKindName(filter.kind) + " filter (leave it 0)");
  }
}

}  // namespace lokr::chargepump
