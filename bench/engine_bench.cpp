// The design engine's hot paths: one synthesis, one Bode sweep, one high-gain-margin
// search, all on the synthesis example (PM 45 deg at 1 kHz, N 100, R2 1 kOhm).

#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/design_state.h"
#include "engine/frequency_response.h"
#include "engine/performance.h"
#include "engine/synthesis.h"
#include "platform/checked_math.h"

namespace lokr {
namespace {

DesignState ExampleInputs() {
  DesignState ds;
  ResetDesignState(ds);
  ds.PM = 45;
  ds.BW = 1000;
  ds.BWT = ds.FO = ds.BW;
  ds.WC = Store(Real{ds.BW} * ds.PI * 2);
  ds.KV = Store(Real{1.0E6f} * 2 * ds.PI);
  ds.KD = 0.796f;
  ds.DetectorType = 1;
  ds.KA = 1;
  ds.N = 100;
  ds.BV = 1.0E6f;
  ds.KO = 100000;
  ds.BO = 1500;
  ds.FR = 1.0E5f;
  ds.R2 = 1000;
  return ds;
}

DesignState ExampleDesign() {
  DesignState ds = ExampleInputs();
  SynthesizeLoop(ds);
  ComponentsFromTimeConstants(ds);
  AnalyzeDesign(ds);
  return ds;
}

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
  const DesignState inputs = ExampleInputs();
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
  DesignState ds = ExampleDesign();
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
  DesignState ds = ExampleDesign();
  const Grid g = MakeGrid(ds);
  for (auto _ : state) {
    const SweepModel model(ds);
    for (int i = 0; i < 500; ++i) benchmark::DoNotOptimize(model.Evaluate(ds, g.f[i], g.w[i], 0));
  }
}
BENCHMARK(BM_SweepModel)->Unit(benchmark::kMicrosecond);

void BM_HighGainMargin(benchmark::State& state) {
  DesignState ds = ExampleDesign();
  for (auto _ : state) {
    ComputeHighGainMargin(ds);
    benchmark::DoNotOptimize(ds.GMH);
  }
}
BENCHMARK(BM_HighGainMargin);

}  // namespace
}  // namespace lokr
