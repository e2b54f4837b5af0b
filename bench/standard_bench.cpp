// Standard values and tolerance analysis on the synthesis example (PM 45 deg at
// 1 kHz, N 100, R2 1 kOhm): the candidates of a series, the unity-gain root search, and
// tolerance trials per second on one thread and on every core, at two run lengths so
// the cost per trial shows whether it grows linearly.

#include <benchmark/benchmark.h>

#include <thread>

#include "engine/active_loop.h"
#include "engine/engine_fixtures.h"
#include "engine/performance.h"
#include "engine/unity_gain.h"
#include "standard/standard_values.h"
#include "tolerance/tolerance_analysis.h"

namespace lokr {
namespace {

void BM_ChooseStandardValuesE96(benchmark::State& state) {
  const DesignState design = testing::SynthesisExampleDesign();
  const ESeries& e96 = *FindESeries("E96");
  for (auto _ : state) benchmark::DoNotOptimize(ChooseStandardValues(design, e96, false));
}
BENCHMARK(BM_ChooseStandardValuesE96)->Unit(benchmark::kMicrosecond);

void BM_FindUnityGain(benchmark::State& state) {
  DesignState ds = testing::SynthesisExampleDesign();
  AnalyzeDesign(ds);
  for (auto _ : state) benchmark::DoNotOptimize(FindUnityGain(ds));
}
BENCHMARK(BM_FindUnityGain);

// Arguments: trials, threads (0: every core). Items are trials.
void BM_ToleranceTrials(benchmark::State& state) {
  const DesignState design = testing::SynthesisExampleDesign();
  ToleranceSettings settings;
  settings.r_percent = 1;
  settings.c_percent = 5;
  settings.kv_percent = 20;
  settings.trials = static_cast<int>(state.range(0));
  settings.threads = static_cast<unsigned>(state.range(1));
  const ActiveLoopFigures loop(design);
  for (auto _ : state) benchmark::DoNotOptimize(RunToleranceAnalysis(loop.Parts(), loop, settings));
  state.SetItemsProcessed(state.iterations() * settings.trials);
  state.counters["threads"] = settings.threads
                                  ? settings.threads
                                  : static_cast<double>(std::thread::hardware_concurrency());
}
BENCHMARK(BM_ToleranceTrials)
    ->Args({10000, 1})
    ->Args({100000, 1})
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Args({1000000, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace lokr
