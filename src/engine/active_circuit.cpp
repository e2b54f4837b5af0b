#include "engine/active_circuit.h"

#include <algorithm>

#include "engine/filter_noise.h"

namespace lokr {
namespace {

using loop::NoiseLevel;

constexpr loop::NoiseSource kSources[] = {
    {"reference", NoiseLevel::kReference, "", ""},
    {"pd_floor", NoiseLevel::kDetectorFloor, "", ""},
    {"vco", NoiseLevel::kVco, "", ""},
    {"filter_r1", NoiseLevel::kOwn, "filter", "r1"},
    {"filter_r2", NoiseLevel::kOwn, "filter", "r2"},
    {"filter_en", NoiseLevel::kOwn, "filter", "en"},
    {"filter_in", NoiseLevel::kOwn, "filter", "in"},
};
constexpr std::size_t kSourceCount = std::size(kSources);

}  // namespace

ActiveCircuit::ActiveCircuit(const DesignState& ds) : model_(ds) {}

loop::Complex ActiveCircuit::OpenLoop(double f_hz) const { return model_.At(f_hz).G; }

loop::Complex ActiveCircuit::FilterImpedance(double f_hz) const { return model_.At(f_hz).Zf; }

std::span<const loop::NoiseSource> ActiveCircuit::NoiseSources() const { return kSources; }

void ActiveCircuit::TransfersAt(double offset_hz, const loop::CircuitNoise& circuit,
                                std::span<double> transfer,
                                std::span<double> filter_output_v2_hz) const {
  if (transfer.size() < kSourceCount || filter_output_v2_hz.size() < kSourceCount) return;
  const CircuitPoint p = model_.At(offset_hz);
  const double n2_h2 = model_.N() * model_.N() * std::norm(p.H);
  const FilterVoltageNoise v = FilterNoiseAt(model_, p, circuit);
  const double volts[] = {0, 0, 0, v.r1, v.r2, v.en, v.in};
  std::copy(std::begin(volts), std::end(volts), filter_output_v2_hz.begin());
  transfer[0] = n2_h2;
  transfer[1] = n2_h2;
  transfer[2] = std::norm(p.E);
  for (std::size_t k = 3; k < kSourceCount; ++k)
    transfer[k] = FilterVoltageToPhaseNoise(model_, p, volts[k]);
}

}  // namespace lokr
