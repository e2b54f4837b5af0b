/*
 * Draws repeatable random numbers from a 64-bit counter: each draw advances it by one constant and
 * scrambles it, and deviations are shaped from those draws.
 */
#include "tolerance/trial_random.h"

#include <cmath>
#include <numbers>

namespace lokr {
namespace {

constexpr std::uint64_t kGolden = 0x9E3779B97F4A7C15ULL;

// The splitmix64 output function.
std::uint64_t Mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

}  // namespace

// The seed is mixed before the trial is added; with a plain sum, seed 1 trial 2 and seed 2 trial 1
// would share a stream.
TrialRandom::TrialRandom(std::uint64_t seed, std::uint64_t trial)
    : state_(Mix(Mix(seed + kGolden) + trial)) {}

std::uint64_t TrialRandom::Next() {
  state_ += kGolden;
  return Mix(state_);
}

double TrialRandom::Uniform01() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

double DrawDeviation(TrialRandom& random, Spread spread) {
  if (spread == Spread::kUniform) return random.Uniform01() * 2 - 1;
  // Box-Muller, one of the pair; 1 - U keeps the logarithm's argument in (0, 1].
  for (;;) {
    const double radius = std::sqrt(-2 * std::log(1 - random.Uniform01()));
    const double z = radius * std::cos(2 * std::numbers::pi * random.Uniform01());
    if (std::fabs(z) <= 3) return z / 3;
  }
}

}  // namespace lokr
