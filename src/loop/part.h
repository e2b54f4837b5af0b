#pragma once
// A loop's part as the analyses that change parts see it: the standard-value search and
// the tolerance trials. Each loop family lists its parts in an order of its own and names
// them in that order in every evaluation (figure_evaluator.h).

#include <string_view>

namespace lokr::loop {

enum class PartKind {
  kResistor,
  kCapacitor,
  kVcoGain,       // the VCO's tuning sensitivity
  kDetectorGain,  // the phase detector's gain: a mixer's KD, a charge pump's current
};

struct Part {
  std::string_view name;  // as the family labels it: "R1", "KV"; a literal
  PartKind kind;
  double value;  // in the family's own units
};

}  // namespace lokr::loop
