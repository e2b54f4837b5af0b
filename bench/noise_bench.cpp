// The phase-noise analysis on the synthesis example with the entry screen's test values:
// every curve on the default grid (10 Hz to FR/2, 50 a decade) and the integrated figures,
// beside one Bode sweep of the same design for scale.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/active_circuit.h"
#include "engine/engine_fixtures.h"
#include "engine/frequency_response.h"
#include "noise/noise_fixtures.h"
#include "noise/phase_noise.h"

namespace lokr {
namespace {

void BM_PhaseNoiseAnalysis(benchmark::State& state) {
  const DesignState ds = testing::SynthesisExampleDesign();
  noise::PhaseNoiseInputs in;
  in.sources = testing::TestValueSources();
  for (auto _ : state) benchmark::DoNotOptimize(noise::AnalyzePhaseNoise(ActiveCircuit(ds), in));
}
BENCHMARK(BM_PhaseNoiseAnalysis)->Unit(benchmark::kMicrosecond);

// The VCO from a measured table of 40 rows instead of one value.
void BM_PhaseNoiseAnalysisVcoTable(benchmark::State& state) {
  const DesignState ds = testing::SynthesisExampleDesign();
  std::string table;
  for (int i = 0; i < 40; ++i)
    table += std::to_string(10 * (i + 1) * (i + 1)) + " " + std::to_string(-60 - i) + "\n";
  noise::PhaseNoiseInputs in;
  in.sources = testing::TestValueSources();
  in.sources.vco = noise::NoiseTable::Parse(table, "vco.txt", noise::kVcoLoneSlopeDbPerDecade);
  for (auto _ : state) benchmark::DoNotOptimize(noise::AnalyzePhaseNoise(ActiveCircuit(ds), in));
}
BENCHMARK(BM_PhaseNoiseAnalysisVcoTable)->Unit(benchmark::kMicrosecond);

void BM_BodeSweepForScale(benchmark::State& state) {
  DesignState ds = testing::SynthesisExampleDesign();
  for (auto _ : state) {
    const SweepModel model(ds);
    for (int i = 1; i <= 500; ++i) {
      const float f = 10.0f * static_cast<float>(i);
      benchmark::DoNotOptimize(model.Evaluate(ds, f, 6.2831853f * f, 0));
    }
  }
}
BENCHMARK(BM_BodeSweepForScale)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lokr
