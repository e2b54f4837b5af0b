#pragma once
// The feedback divider's ratio cycle by cycle: a whole number, or a fractional ratio made
// by a MASH 1-1-...-1 modulator of order 1 to 4 on a 24-bit accumulator, the fraction
// rounded to the nearest 1/2^24. The modulator's output is
//   y = c1 + (1 - z^-1) c2 + (1 - z^-1)^2 c3 + (1 - z^-1)^3 c4,
// each c the carry of one accumulator (the next one adding the previous one's residue), so
// the ratio's mean is exact and its error is shaped by (1 - z^-1)^order. Accumulators start
// at 0.

#include <array>
#include <cstdint>

namespace lokr::lock {

inline constexpr int kMashAccumulatorBits = 24;
inline constexpr int kMaxMashOrder = 4;

class DividerSequence {
 public:
  // order 0: the ratio n, which must be whole; 1..4: a MASH around floor(n).
  DividerSequence(double n, int order);

  // The ratio of the next divider cycle.
  double Next();

  // The mean ratio the sequence realises.
  double MeanRatio() const;

 private:
  int order_;
  double whole_;
  std::uint64_t fraction_;  // of 2^24
  std::array<std::uint64_t, kMaxMashOrder> accumulator_{};
  // Each stage's carries, the last three.
  std::array<std::array<int, 3>, kMaxMashOrder> carries_{};
};

}  // namespace lokr::lock
