// The design engine's hot paths: one synthesis, one Bode sweep, a range sweep and its
// decibels, one high-gain-margin search, all on the synthesis example (PM 45 deg at
// 1 kHz, N 100, R2 1 kOhm).

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "core/checked_math.h"
#include "engine/bode_sweep.h"
#include "engine/decibels.h"
#include "engine/design_state.h"
#include "engine/engine_fixtures.h"
#include "engine/frequency_response.h"
#include "engine/performance.h"
#include "engine/range_sweep.h"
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

// lokr sweep --points 500 on the plot's range, 10 Hz to 100 kHz: the frequencies in
// double where the bound proves them (SweepRange), beside the long double power a point
// and the long double angular frequency it replaces, in the same run.
constexpr double kRangeFrom = 10, kRangeTo = 1.0E5;
constexpr int kRangePoints = 500;

void BM_SweepRange500(benchmark::State& state) {
  const DesignState ds = testing::SynthesisExampleDesign();
  for (auto _ : state)
    benchmark::DoNotOptimize(SweepRange(ds, kRangeFrom, kRangeTo, kRangePoints, 0));
}
BENCHMARK(BM_SweepRange500)->Unit(benchmark::kMicrosecond);

std::vector<BodePoint> SweepRangeLongDouble(const DesignState& ds, double from_hz, double to_hz,
                                            int count) {
  DesignState copy = ds;
  const SweepModel model(copy);
  std::vector<BodePoint> points;
  points.reserve(count);
  const Real ratio = Div(Real{to_hz}, from_hz);
  for (int i = 1; i <= count; ++i) {
    const Real step = count == 1 ? 0 : Real(i - 1) / (count - 1);
    BodePoint p{i, Store(Real{from_hz} * Checked(std::pow(ratio, step))), 0, {}};
    p.w = AngularFrequency(copy, p.f);
    p.r = model.Evaluate(copy, p.f, p.w, 0);
    points.push_back(p);
  }
  return points;
}

void BM_SweepRange500LongDouble(benchmark::State& state) {
  const DesignState ds = testing::SynthesisExampleDesign();
  for (auto _ : state)
    benchmark::DoNotOptimize(SweepRangeLongDouble(ds, kRangeFrom, kRangeTo, kRangePoints));
}
BENCHMARK(BM_SweepRange500LongDouble)->Unit(benchmark::kMicrosecond);

// The 2000 decibels of that sweep's table (four gains a row), RatioDb beside the long
// double formula alone.
std::vector<float> SweepGains() {
  std::vector<float> gains;
  for (const BodePoint& p :
       SweepRange(testing::SynthesisExampleDesign(), kRangeFrom, kRangeTo, kRangePoints, 0)) {
    gains.insert(gains.end(), {p.r.GOL, p.r.ERR, p.r.CL, p.r.FLT});
  }
  return gains;
}

void BM_RatioDb2000(benchmark::State& state) {
  const std::vector<float> gains = SweepGains();
  for (auto _ : state) {
    for (const float g : gains) benchmark::DoNotOptimize(RatioDb(g));
  }
}
BENCHMARK(BM_RatioDb2000)->Unit(benchmark::kMicrosecond);

void BM_RatioDb2000LongDouble(benchmark::State& state) {
  const std::vector<float> gains = SweepGains();
  for (auto _ : state) {
    for (const float g : gains) benchmark::DoNotOptimize(Store(RatioDecibels(g)));
  }
}
BENCHMARK(BM_RatioDb2000LongDouble)->Unit(benchmark::kMicrosecond);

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
