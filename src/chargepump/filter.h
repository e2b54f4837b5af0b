#pragma once
// The loop filters and their components.
//
// Passive ladders: C1 from the pump node to ground, beside it R2 in series with C2; order 3
// adds R3 from the pump node to C3 (the VCO input); order 4 adds R4 on to C4 (the VCO
// input). Active: the pump drives an ideal op-amp's inverting input, its feedback C1 in
// parallel with R2 + C2; order 3 follows the output with R3 to C3 (the VCO input). The
// active forms' inversion is taken by the VCO's polarity, so they are analysed as the
// non-inverted transimpedance.

#include <string>

namespace lokr::chargepump {

enum class FilterForm { kPassive, kActive };

// Passive orders 2, 3 and 4; active orders 2 and 3.
struct FilterKind {
  FilterForm form = FilterForm::kPassive;
  int order = 3;

  friend bool operator==(const FilterKind&, const FilterKind&) = default;
};

// Capacitors in F, resistors in ohms. A part the filter does not have is 0.
struct Components {
  double C1 = 0, C2 = 0, C3 = 0, C4 = 0;
  double R2 = 0, R3 = 0, R4 = 0;
};

struct Filter {
  FilterKind kind;
  Components parts;
};

// "passive order 3", "active order 2", ...
std::string FilterKindName(FilterKind kind);

// Throws InputError ("order") for a kind that does not exist.
void CheckFilterKind(FilterKind kind);

// Throws InputError naming the first part the filter has that is not finite and above 0,
// or a part it does not have that is not 0 (a value given for nothing is a mistake).
void CheckFilter(const Filter& filter);

}  // namespace lokr::chargepump
