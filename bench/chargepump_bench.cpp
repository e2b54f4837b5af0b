// The charge-pump library on the published third-order targets (T43 0.4 at order 4): a
// synthesis of each kind (under 5 us wanted) and the analysis of its components (fc, PM,
// gain margin, closed-loop peak and -3 dB point; under 50 us wanted). bench/cp_analysis_peer.py
// runs these beside numpy computing the same figures.

#include <benchmark/benchmark.h>

#include <array>

#include "chargepump/analysis.h"
#include "chargepump/synthesis.h"

namespace lokr::chargepump {
namespace {

constexpr std::array<FilterKind, 5> kKinds{{{FilterForm::kPassive, 2},
                                            {FilterForm::kPassive, 3},
                                            {FilterForm::kPassive, 4},
                                            {FilterForm::kActive, 2},
                                            {FilterForm::kActive, 3}}};
const LoopParts kParts{5e-3, 105e6, 5800, 1e6};
const SynthesisTargets kTargets{
    .fc_hz = 60.6e3, .pm_deg = 54.5, .gamma = 1.136, .T31 = 0.6, .T43 = 0.4};

void KindArguments(benchmark::internal::Benchmark* b) {
  for (int i = 0; i < static_cast<int>(kKinds.size()); ++i) b->Arg(i);
}

void BM_ChargePumpSynthesis(benchmark::State& state) {
  const FilterKind kind = kKinds.at(state.range(0));
  state.SetLabel(FilterKindName(kind));
  for (auto _ : state) benchmark::DoNotOptimize(Synthesize(kParts, kind, kTargets));
}
BENCHMARK(BM_ChargePumpSynthesis)->Apply(KindArguments)->Unit(benchmark::kMicrosecond);

void BM_ChargePumpAnalysis(benchmark::State& state) {
  const FilterKind kind = kKinds.at(state.range(0));
  state.SetLabel(FilterKindName(kind));
  const Filter filter = Synthesize(kParts, kind, kTargets).filter;
  for (auto _ : state) benchmark::DoNotOptimize(AnalyzeLoop(kParts, filter));
}
BENCHMARK(BM_ChargePumpAnalysis)->Apply(KindArguments)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lokr::chargepump
