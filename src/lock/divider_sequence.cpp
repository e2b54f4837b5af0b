#include "lock/divider_sequence.h"

#include <cmath>

namespace lokr::lock {

namespace {

constexpr std::uint64_t kModulus = std::uint64_t{1} << kMashAccumulatorBits;

// (1 - z^-1)^k applied to the carries now and before: binomial weights with signs.
constexpr int kDifference[kMaxMashOrder][4] = {
    {1, 0, 0, 0}, {1, -1, 0, 0}, {1, -2, 1, 0}, {1, -3, 3, -1}};

}  // namespace

DividerSequence::DividerSequence(double n, int order) : order_(order) {
  whole_ = std::floor(n);
  const double scaled = std::round((n - whole_) * static_cast<double>(kModulus));
  fraction_ = static_cast<std::uint64_t>(scaled);
  if (fraction_ == kModulus) {
    whole_ += 1;
    fraction_ = 0;
  }
  if (order_ == 0) fraction_ = 0;
}

double DividerSequence::Next() {
  if (order_ == 0) return whole_;
  std::uint64_t input = fraction_;
  int y = 0;
  for (int stage = 0; stage < order_; ++stage) {
    std::uint64_t& a = accumulator_[stage];
    a += input;
    const int carry = a >= kModulus ? 1 : 0;
    a -= carry * kModulus;
    input = a;
    std::array<int, 3>& past = carries_[stage];
    y += kDifference[stage][0] * carry + kDifference[stage][1] * past[0] +
         kDifference[stage][2] * past[1] + kDifference[stage][3] * past[2];
    past = {carry, past[0], past[1]};
  }
  return whole_ + y;
}

double DividerSequence::MeanRatio() const {
  return whole_ + static_cast<double>(fraction_) / static_cast<double>(kModulus);
}

}  // namespace lokr::lock
