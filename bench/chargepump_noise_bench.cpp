// The charge-pump loop's full noise analysis: every source (the synthesizer's floor and
// flicker, the reference, the VCO, a third-order MASH, each filter resistor and, for the
// active form, the op-amp) on 500 offsets from 10 Hz to fpfd/2, and the integrated phase
// error and jitter over 1 kHz to fpfd/2 on its own grid of 100 points a decade. The
// published third-order check's loop (fpfd 1 MHz), passive and active. And the search for
// the crossover of least jitter as `lokr cp optimize` runs it: over fpfd/10000 to fpfd/10,
// at the loop's phase margin, and with the margin searched over 40 to 70 deg as well.

#include <benchmark/benchmark.h>

#include "chargepump/loop_noise.h"
#include "chargepump/synthesis.h"
#include "cli/chargepump/cp_optimize.h"
#include "noise/jitter_search.h"
#include "noise/phase_noise.h"

namespace lokr {
namespace {

using chargepump::FilterForm;

void BM_ChargePumpNoiseAnalysis(benchmark::State& state) {
  const chargepump::LoopParts parts{5e-3, 105e6, 5800.25, 1e6};
  const FilterForm form = state.range(0) ? FilterForm::kActive : FilterForm::kPassive;
  const chargepump::Filter filter =
      chargepump::Synthesize(parts, {form, 3}, {60.6e3, 54.5, 1.136, 0.6, 0}).filter;
  noise::PhaseNoiseInputs in;
  in.sources.reference = noise::NoiseTable::Flat(-150);
  in.sources.vco = noise::NoiseTable::Point(100e3, -100, noise::kVcoLoneSlopeDbPerDecade);
  in.sources.figure_of_merit_dbc_hz = -223;
  in.sources.flicker_dbc_hz = -122;
  in.sources.filter = {10e-9, 1e-12, 300};
  in.sources.mash_order = 3;
  // ceil(106 * log10(5e5 / 10)) = 499 steps: 500 offsets.
  in.grid = noise::OffsetRange{10, 5e5};
  in.points_per_decade = 106;
  in.band = noise::OffsetRange{1e3, 5e5};
  for (auto _ : state) {
    const chargepump::ChargePumpNoise loop(parts, filter, 10e6);
    benchmark::DoNotOptimize(noise::AnalyzePhaseNoise(loop, in));
  }
}
BENCHMARK(BM_ChargePumpNoiseAnalysis)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ChargePumpOptimize(benchmark::State& state) {
  cli::CpJitterLoop loop;
  loop.parts = {5e-3, 105e6, 5800.25, 1e6};
  loop.kind = {FilterForm::kPassive, 3};
  loop.targets = {60.6e3, 54.5, 1, 0.6, 0};
  loop.reference_hz = 10e6;
  loop.sources.reference = noise::NoiseTable::Flat(-150);
  loop.sources.vco = noise::NoiseTable::Point(100e3, -100, noise::kVcoLoneSlopeDbPerDecade);
  loop.sources.figure_of_merit_dbc_hz = -223;
  loop.sources.flicker_dbc_hz = -122;
  loop.sources.filter = {10e-9, 1e-12, 300};
  loop.sources.mash_order = 3;
  loop.band = {1e3, 5e5};
  const noise::SearchRange pm =
      state.range(0) ? noise::SearchRange{40, 70} : noise::SearchRange{54.5, 54.5};
  for (auto _ : state)
    benchmark::DoNotOptimize(noise::MinimiseJitter(cli::CpJitterOf(loop), {100, 1e5}, pm));
}
BENCHMARK(BM_ChargePumpOptimize)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lokr
