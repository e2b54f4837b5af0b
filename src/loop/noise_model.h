#pragma once
// A loop's noise sources and what the loop does to each, in double precision: the seam
// the phase-noise analysis (noise/phase_noise.h) runs on. A source either scales a level
// the user sets (the reference's, the VCO's, the detector's floor) by its power transfer
// to the output, or is the loop's own (a resistor, the op-amp), whose share the loop
// works out itself from the circuit's noise.

#include <span>
#include <string_view>

namespace lokr::loop {

enum class NoiseLevel {
  kOwn,            // the loop's own: its "transfer" is its share of L(f) itself, 1/Hz
  kReference,      // the reference's L(f), referred to the reference input
  kVco,            // the free-running VCO's L(f)
  kDetectorFloor,  // a flat floor, referred to the detector's input
  // The synthesizer's flat floor as a 1 Hz figure of merit: its transfer takes in the
  // comparison frequency and N^2.
  kFigureOfMeritFloor,
  // The synthesizer's flicker, normalised to a 1 GHz carrier at 10 kHz offset: its
  // transfer takes in the carrier and the 1/f slope.
  kFlicker,
  // The fractional divider's MASH quantisation noise as the divider makes it; its
  // transfer is the one to the output.
  kMashQuantisation,
};

struct NoiseSource {
  std::string_view column;  // its share's name in tables: "filter_r1"; a literal
  NoiseLevel level;
  // The sum it is shown in as well ("filter"), or empty; a group's sources are adjacent.
  std::string_view group;
  // The name of its density at the filter's output, the VCO's tuning input ("r1"), or
  // empty for a source that has none there.
  std::string_view filter_output;
};

// The circuit's own noise: the op-amp's input noise and the resistors' temperature.
struct CircuitNoise {
  double en_v_rt_hz = 0;  // op-amp input voltage noise, V/sqrt(Hz)
  double in_a_rt_hz = 0;  // op-amp input current noise, A/sqrt(Hz)
  double temperature_k = 300;
};

class NoiseModel {
 public:
  NoiseModel() = default;
  NoiseModel(const NoiseModel&) = delete;
  NoiseModel& operator=(const NoiseModel&) = delete;
  virtual ~NoiseModel() = default;

  virtual std::span<const NoiseSource> NoiseSources() const = 0;
  // N: the output's frequency over the detector's.
  virtual double DividerRatio() const = 0;
  // The detector's comparison frequency, Hz; the continuous-time model holds below half.
  virtual double ComparisonHz() const = 0;

  // At one offset (Hz), for every source in order: `transfer` its power transfer to the
  // output's L(f) (its share itself for kOwn), and `filter_output_v2_hz` its density at
  // the filter's output (V^2/Hz; 0 for a source without one). Both have a place a source.
  virtual void TransfersAt(double offset_hz, const CircuitNoise& circuit,
                           std::span<double> transfer,
                           std::span<double> filter_output_v2_hz) const = 0;
};

}  // namespace lokr::loop
