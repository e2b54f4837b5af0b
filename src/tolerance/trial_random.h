#pragma once
// The random numbers of a tolerance trial. A trial's stream depends only on the seed and
// the trial's index, so a run gives the same numbers on any number of threads.

#include <cstdint>

namespace lokr {

enum class Spread {
  kUniform,   // evenly over the tolerance
  kGaussian,  // normal with the tolerance at 3 sigma, cut there
};

// splitmix64 from a start mixed from (seed, trial): neighbouring trials get unrelated
// streams rather than shifted copies of one.
class TrialRandom {
 public:
  TrialRandom(std::uint64_t seed, std::uint64_t trial);
  std::uint64_t Next();
  double Uniform01();  // [0, 1), 53 bits

 private:
  std::uint64_t state_;
};

// A part's deviation in units of its tolerance, within [-1, 1]. The Gaussian one is drawn
// again while it lies beyond 3 sigma, so no part leaves its tolerance and the ends hold
// no pile of clipped draws.
double DrawDeviation(TrialRandom& random, Spread spread);

}  // namespace lokr
