// The active loop's search for the bandwidth of least jitter as `lokr optimize` runs it:
// parameter entry's sample values with the entry screen's noise test values (the reference
// at -130 dBc/Hz, which puts the optimum inside the range), bandwidths FR/10000 to FR/10,
// at the sample margin and with the margin searched over 30 to 70 deg as well.

#include <benchmark/benchmark.h>

#include "cli/active_optimize.h"
#include "engine/sample_values.h"
#include "noise/jitter_search.h"
#include "noise/noise_fixtures.h"

namespace lokr {
namespace {

void BM_ActiveOptimize(benchmark::State& state) {
  cli::ActiveJitterLoop loop;
  for (int field = 1; field <= 10; ++field) loop.design.field[field] = SampleValue(field);
  loop.design.r2_ohm = SampleValue(11);
  loop.sources = testing::TestValueSources();
  loop.sources.reference = noise::NoiseTable::Flat(-130);
  const double fr = SampleValue(10);
  const noise::SearchRange pm =
      state.range(0) ? noise::SearchRange{30, 70} : noise::SearchRange{45, 45};
  for (auto _ : state)
    benchmark::DoNotOptimize(
        noise::MinimiseJitter(cli::ActiveJitterOf(loop), {fr / 1e4, fr / 10}, pm));
}
BENCHMARK(BM_ActiveOptimize)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lokr
