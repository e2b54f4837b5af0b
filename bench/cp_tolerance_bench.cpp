// A million tolerance trials of the default charge-pump loop (the published third-order
// check: 5 mA, 105 MHz/V, N 5800, fpfd 1 MHz, fc 60.6 kHz, PM 54.5 deg, gamma 1.136, T31
// 0.6), every R and C, Kvco and the pump's current spread (1 %, 5 %, 20 %, 2 %); each trial
// finds fc, PM, the gain margin, the closed-loop peak and its -3 dB point to full double
// precision. On all cores (threads 0) and on one; the trials' count a second is the
// benchmark's items_per_second.
//
// Its peer is bench/cp_tolerance_peer.py, a vectorised numpy computation of fc (bisection
// on log f), PM and the gain margin (bisection on log f for the -180 deg point) of the
// same loop and spread, on one core. Compare the one-thread run here with the peer's
// trials a second:
//
//   cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLOKR_BENCH=ON
//   cmake --build build -j4 --target lokr_bench
//   build/bench/lokr_bench --benchmark_filter=ChargePumpTolerance
//   /usr/bin/python3 bench/cp_tolerance_peer.py
//
// BM_ChargePumpTrial is one trial's evaluation alone on one core, the part that does not
// depend on the runner: every figure (compare with the peer as it stands), and fc, PM and
// the gain margin alone (compare with `cp_tolerance_peer.py --crossover-only`).

#include <benchmark/benchmark.h>

#include <vector>

#include "chargepump/loop_evaluator.h"
#include "chargepump/synthesis.h"
#include "tolerance/tolerance_analysis.h"

namespace lokr::chargepump {
namespace {

const LoopParts kParts{5e-3, 105e6, 5800, 1e6};
const SynthesisTargets kTargets{.fc_hz = 60.6e3, .pm_deg = 54.5, .gamma = 1.136, .T31 = 0.6};
constexpr int kTrials = 1000000;

ToleranceSettings Settings(unsigned threads) {
  ToleranceSettings s;
  s.r_percent = 1, s.c_percent = 5, s.kv_percent = 20, s.kd_percent = 2;
  s.trials = kTrials;
  s.threads = threads;
  return s;
}

void BM_ChargePumpToleranceMillionTrials(benchmark::State& state) {
  const LoopEvaluator loop(kParts, Synthesize(kParts, {FilterForm::kPassive, 3}, kTargets).filter);
  const ToleranceSettings settings = Settings(static_cast<unsigned>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(RunToleranceAnalysis(loop.Parts(), loop, settings));
  state.SetItemsProcessed(state.iterations() * kTrials);
  state.SetLabel(state.range(0) ? "one thread" : "one thread a core");
}
BENCHMARK(BM_ChargePumpToleranceMillionTrials)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One trial's figures: all five (0), or fc, PM and the gain margin alone (1), the peer's
// --crossover-only figures.
void BM_ChargePumpTrial(benchmark::State& state) {
  const FigureSet set = state.range(0) ? FigureSet::kMargins : FigureSet::kLoop;
  const LoopEvaluator loop(kParts, Synthesize(kParts, {FilterForm::kPassive, 3}, kTargets).filter,
                           set);
  std::vector<loop::PartChange> changes;
  for (const loop::Part& p : loop.Parts()) changes.push_back({p.value, 0.05, 0.3});
  std::vector<double> figures(loop.Figures().size());
  for (auto _ : state) benchmark::DoNotOptimize(loop.Evaluate(changes, figures));
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(state.range(0) ? "fc, PM, gain margin" : "every figure");
}
BENCHMARK(BM_ChargePumpTrial)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lokr::chargepump
