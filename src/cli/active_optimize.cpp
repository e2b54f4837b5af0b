#include "cli/active_optimize.h"

#include "core/failure.h"
#include "engine/active_circuit.h"

namespace lokr::cli {

namespace {

constexpr int kPmField = 1;
constexpr int kBwField = 2;

}  // namespace

noise::JitterOf ActiveJitterOf(const ActiveJitterLoop& loop) {
  return [loop](double bw_hz, double pm_deg) -> std::optional<double> {
    if (loop.min_pm_deg && pm_deg < *loop.min_pm_deg) return std::nullopt;
    NewDesignInputs in = loop.design;
    // As typed into parameter entry: the screens' floats.
    in.field[kPmField] = static_cast<float>(pm_deg);
    in.field[kBwField] = static_cast<float>(bw_hz);
    const DesignRun run = RunNewDesignToComponents(in, loop.options);
    if (!run.completed()) return std::nullopt;
    try {
      const ActiveCircuit circuit(run.ds);
      const noise::OffsetRange band = loop.band.value_or(noise::DefaultOffsetRange(run.ds.FR));
      noise::PhaseNoiseInputs inputs;
      inputs.sources = loop.sources;
      inputs.grid = band;  // the curves are not wanted: their fewest points
      inputs.points_per_decade = 1;
      inputs.band = band;
      return noise::AnalyzePhaseNoise(circuit, inputs).integrated.jitter_s_rms;
    } catch (const Failure&) {
      return std::nullopt;  // a design the circuit model cannot evaluate
    }
  };
}

}  // namespace lokr::cli
