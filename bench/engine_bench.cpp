// The design engine's hot paths: one synthesis, one Bode sweep, one high-gain-margin
// search, all on the synthesis example (PM 45 deg at 1 kHz, N 100, R2 1 kOhm).

#include <benchmark/benchmark.h>

#include <cmath>

#include "core/checked_math.h"
#include "engine/design_state.h"
#include "engine/engine_fixtures.h"
#include "engine/frequency_response.h"
#include "engine/performance.h"
#include "engine/synthesis.h"

namespace lokr {
namespace {

// The Bode plot's frequency grid for start decade D = 4 (10 Hz to 100 kHz).
struct Grid {
  float f[500];
  float w[500];
};

Grid MakeGrid(const DesignState& ds) {
  Grid g;
  const float start = Store(std::pow(Real{10}, 4 - 3));
  for (int i = 1; i <= 500; ++i) {
    g.f[i - 1] = Store(Real{start} * Store(std::pow(Real{10}, static_cast<Real>(i) / 120)));
    g.w[i - 1] = Store(Real{g.f[i - 1]} * 2 * ds.PI);
  }
  return g;
}

void BM_SynthesizeAndComponents(benchmark::State& state) {
  DesignState inputs = testing::SynthesisExampleInputs();
  inputs.R2 = 1000;
  for (auto _ : state) {
    DesignState ds = inputs;
    SynthesizeLoop(ds);
    ComponentsFromTimeConstants(ds);
    benchmark::DoNotOptimize(ds.R1);
  }
}
BENCHMARK(BM_SynthesizeAndComponents);

// As the plot runs it without the precomputed model: AnalyzeDesign before every point.
void BM_SweepPerPoint(benchmark::State& state) {
  DesignState ds = testing::SynthesisExampleDesign();
  const Grid g = MakeGrid(ds);
  for (auto _ : state) {
    for (int i = 0; i < 500; ++i) {
      AnalyzeDesign(ds);
      benchmark::DoNotOptimize(EvaluateAtPoint(ds, g.f[i], g.w[i], 0));
    }
  }
}
BENCHMARK(BM_SweepPerPoint)->Unit(benchmark::kMicrosecond);

void BM_SweepModel(benchmark::State& state) {
  DesignState ds = testing::SynthesisExampleDesign();
  const Grid g = MakeGrid(ds);
  for (auto _ : state) {
    const SweepModel model(ds);
    for (int i = 0; i < 500; ++i) benchmark::DoNotOptimize(model.Evaluate(ds, g.f[i], g.w[i], 0));
  }
}
BENCHMARK(BM_SweepModel)->Unit(benchmark::kMicrosecond);

void BM_HighGainMargin(benchmark::State& state) {
  DesignState ds = testing::SynthesisExampleDesign();
  for (auto _ : state) {
    ComputeHighGainMargin(ds);
    benchmark::DoNotOptimize(ds.GMH);
  }
}
BENCHMARK(BM_HighGainMargin);

}  // namespace
}  // namespace lokr
