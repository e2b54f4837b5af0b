#pragma once
// A loop's figures evaluated again with changed parts: what the tolerance trials and the
// standard-value candidates run on. The family applies the changes in its own precision
// (the active integrator in long double, stored as floats), so an analysis on this seam
// gives the family's own numbers bit for bit.

#include <span>
#include <string_view>

#include "loop/part.h"

namespace lokr::loop {

// What an analysis needs to know of a figure beyond its value.
enum class FigureRole {
  kOther,
  kCrossover,    // where the open-loop gain crosses 1
  kPhaseMargin,  // the phase margin there, in degrees
};

struct FigureInfo {
  std::string_view key;    // a name for machine-read output: "unity_gain_hz"
  std::string_view unit;   // "Hz", "deg", "dB"; empty for a plain ratio
  std::string_view label;  // a row's name in text: "FO (root-found)"
  FigureRole role = FigureRole::kOther;
};

// One part as an evaluation takes it: value * (1 + tolerance * deviation).
struct PartChange {
  double value;          // before the spread: the part's own value, or a standard value
  double tolerance = 0;  // a fraction, 0 <= tolerance < 1
  double deviation = 0;  // in units of the tolerance, -1 .. 1
};

class FigureEvaluator {
 public:
  FigureEvaluator() = default;
  FigureEvaluator(const FigureEvaluator&) = delete;
  FigureEvaluator& operator=(const FigureEvaluator&) = delete;
  virtual ~FigureEvaluator() = default;

  // The parts at the loop's own values, in the order changes name them.
  virtual std::span<const Part> Parts() const = 0;
  // The figures an evaluation gives, in the order it writes them.
  virtual std::span<const FigureInfo> Figures() const = 0;

  // The figures of the loop with `changes`, one a part in the order of Parts(), or of the
  // loop as it stands when `changes` is empty; `figures` has a place for every figure.
  // Returns 0 with every figure written (NaN for one this loop does not have, such as a
  // gain margin where the phase never reaches -180 deg), or the numbered failure the
  // evaluation ended in.
  // Allocates nothing and may run on several threads at once.
  virtual int Evaluate(std::span<const PartChange> changes, std::span<double> figures) const = 0;
};

// The index of the first figure with `role`, or -1 when there is none.
int FigureIndex(std::span<const FigureInfo> figures, FigureRole role);

}  // namespace lokr::loop
