// The design engine's hot paths: one synthesis, one Bode sweep, one high-gain-margin
// search, all on the synthesis example (PM 45 deg at 1 kHz, N 100, R2 1 kOhm).

#include <benchmark/benchmark.h>

#include <cmath>

#include "core/checked_math.h"
#include "engine/bode_sweep.h"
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

// The five curves of a 500-point sweep through the precomputed model: the fast path
// (double, proven exact) and the long double path it replaces, in the same run.
void BM_SweepModel(benchmark::State& state) {
  DesignState ds = testing::SynthesisExampleDesign();
  const Grid g = MakeGrid(ds);
  for (auto _ : state) {
    const SweepModel model(ds);
    for (int i = 0; i < 500; ++i) benchmark::DoNotOptimize(model.Evaluate(ds, g.f[i], g.w[i], 0));
  }
}
BENCHMARK(BM_SweepModel)->Unit(benchmark::kMicrosecond);

void BM_SweepModelReference(benchmark::State& state) {
  DesignState ds = testing::SynthesisExampleDesign();
  const Grid g = MakeGrid(ds);
  for (auto _ : state) {
    const SweepModel model(ds);
    for (int i = 0; i < 500; ++i)
      benchmark::DoNotOptimize(model.EvaluateReference(ds, g.f[i], g.w[i], 0));
  }
}
BENCHMARK(BM_SweepModelReference)->Unit(benchmark::kMicrosecond);

// The whole engine sweep as the plot runs it (frequency table, model, unity-gain point).
void BM_SweepBode(benchmark::State& state) {
  DesignState ds = testing::SynthesisExampleDesign();
  const auto path = static_cast<SweepPath>(state.range(0));
  for (auto _ : state) {
    SweepBode(ds, 4, 0, {}, path);
    benchmark::DoNotOptimize(ds.FO);
  }
  state.SetLabel(path == SweepPath::kFast ? "fast" : "reference");
}
BENCHMARK(BM_SweepBode)
    ->Arg(static_cast<int>(SweepPath::kFast))
    ->Arg(static_cast<int>(SweepPath::kReference))
    ->Unit(benchmark::kMicrosecond);

// A new decade's frequency table: one power for the decade, the steps shared by all.
void BM_SweepBodeNewDecade(benchmark::State& state) {
  DesignState ds = testing::SynthesisExampleDesign();
  float decade = 3;
  for (auto _ : state) {
    decade = decade == 3 ? 4 : 3;
    SweepBode(ds, decade, 0, {});
    benchmark::DoNotOptimize(ds.FO);
  }
}
BENCHMARK(BM_SweepBodeNewDecade)->Unit(benchmark::kMicrosecond);

// The same table point by point, two powers a point: what a new decade cost before.
void BM_FrequencyTablePerPoint(benchmark::State& state) {
  for (auto _ : state) {
    for (int i = 1; i <= kBodeSweepPoints; ++i) benchmark::DoNotOptimize(BodeSweepFrequency(4, i));
  }
}
BENCHMARK(BM_FrequencyTablePerPoint)->Unit(benchmark::kMicrosecond);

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
