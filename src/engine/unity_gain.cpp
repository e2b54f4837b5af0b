#include "engine/unity_gain.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "core/failure.h"
#include "engine/bode_sweep.h"
#include "engine/fast_response.h"
#include "engine/frequency_response.h"

namespace lokr {
namespace {

// OpenLoopMagnitude(ds, AngularFrequency(ds, f), f) at each step of the search, with GOL
// set; in double where the bounds vouch for the float (fast_response.h), which is nearly
// always. The coefficients are formed at the first evaluation, where the long double
// model first forms them, so a failure of theirs comes after one of 2*PI*f as it did.
class GainSearch {
 public:
  GainSearch(DesignState& ds, SweepPath path) : ds_(ds) {
    if (path == SweepPath::kFast) terms_ = fast::PrepareFastTerms(ds);
  }

  float operator()(float f) {
    float w, gol;
    if (!terms_.usable || !fast::TryAngularFrequencyFast(ds_, f, w)) w = AngularFrequency(ds_, f);
    if (!formed_) {
      coefficients_ = ComputeLoopCoefficients(ds_);
      formed_ = true;
    }
    if (fast::TryOpenLoopMagnitudeFast(ds_, coefficients_, terms_, w, f, gol)) {
      ds_.GOL = gol;
      return gol;
    }
    return OpenLoopMagnitude(ds_, w, f);
  }

  // PhaseAtPoint(ds, f, AngularFrequency(ds, f)).PHM, with PHL set.
  float PhaseMargin(float f) {
    float w;
    PhasePoint phase{};
    if (terms_.usable && fast::TryAngularFrequencyFast(ds_, f, w) &&
        fast::TryPhaseAtPointFast(ds_, terms_, f, w, phase)) {
      ds_.PHL = phase.PHL;
      return phase.PHM;
    }
    w = AngularFrequency(ds_, f);
    return PhaseAtPoint(ds_, f, w).PHM;
  }

 private:
  DesignState& ds_;
  fast::FastTerms terms_;
  LoopCoefficients coefficients_{};
  bool formed_ = false;
};

// Octaves reach from the smallest normal float to the largest in under 256 steps.
constexpr int kMaxOctaves = 260;

}  // namespace

UnityGainPoint FindUnityGain(DesignState& ds, SweepPath path) {
  GainSearch gain_at(ds, path);
  float low = std::isfinite(ds.BWT) && ds.BWT >= FLT_MIN ? ds.BWT : 1.0f;
  float high = low;
  float gain_low = gain_at(low), gain_high = gain_low;
  // The magnitude falls with frequency: step out until the crossing lies in [low, high].
  for (int octave = 0; !(gain_low >= 1 && gain_high < 1); ++octave) {
    if (octave == kMaxOctaves) Fail(error::kIllegalFunctionCall);
    if (gain_high >= 1) {
      low = high, gain_low = gain_high;
      if (high > FLT_MAX / 2) Fail(error::kIllegalFunctionCall);
      high *= 2;
      gain_high = gain_at(high);
    } else {
      high = low, gain_high = gain_low;
      if (low < FLT_MIN * 2) Fail(error::kIllegalFunctionCall);
      low /= 2;
      gain_low = gain_at(low);
    }
  }
  // Positive floats are ordered as their bit patterns, so the bracket ends at adjacent
  // floats. The gain is close to a power of f near the crossing: interpolating log gain
  // over log f lands within a few floats in a handful of steps (Illinois: an end kept
  // twice counts half). A step that fails to halve the bracket is followed by a
  // bisection, so no more than 64 steps are ever taken.
  auto low_bits = std::bit_cast<std::uint32_t>(low);
  auto high_bits = std::bit_cast<std::uint32_t>(high);
  double log_gain_low = std::log(double{gain_low}), log_gain_high = std::log(double{gain_high});
  double weight_low = 1, weight_high = 1;
  int kept = 0;  // -1: the low end was kept last step, +1: the high end
  bool bisect = false;
  // The ends' logarithms, formed when an end moves and used while it stays.
  auto log_of = [](std::uint32_t bits) { return std::log(double{std::bit_cast<float>(bits)}); };
  double log_low = log_of(low_bits), log_high = log_of(high_bits);
  while (high_bits - low_bits > 1) {
    const std::uint32_t width = high_bits - low_bits;
    std::uint32_t mid_bits = low_bits + width / 2;
    if (!bisect) {
      const double a = log_gain_low * weight_low, b = log_gain_high * weight_high;
      const float guess =
          static_cast<float>(std::exp(log_low + a / (a - b) * (log_high - log_low)));
      mid_bits = std::clamp(std::bit_cast<std::uint32_t>(guess), low_bits + 1, high_bits - 1);
    }
    const float gain = gain_at(std::bit_cast<float>(mid_bits));
    if (gain >= 1) {
      low_bits = mid_bits, gain_low = gain, log_gain_low = std::log(double{gain});
      log_low = log_of(low_bits);
      weight_low = 1;
      if (kept == +1) weight_high /= 2;
      kept = +1;
    } else {
      high_bits = mid_bits, gain_high = gain, log_gain_high = std::log(double{gain});
      log_high = log_of(high_bits);
      weight_high = 1;
      if (kept == -1) weight_low /= 2;
      kept = -1;
    }
    bisect = !bisect && high_bits - low_bits > width / 2;
  }
  const bool high_nearer = std::fabs(log_gain_high) < std::fabs(log_gain_low);
  const float fo = std::bit_cast<float>(high_nearer ? high_bits : low_bits);
  // The model at FO once more, as the sweep leaves it: GOL is the gain found there.
  ds.GOL = high_nearer ? gain_high : gain_low;
  return {fo, gain_at.PhaseMargin(fo)};
}

}  // namespace lokr
