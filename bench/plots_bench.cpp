// The plot screen's drawings for the worked example: one whole Bode plot (frequency
// grid, 500-point sweep of the loop model, raster, figures and checks) and one
// step-response page.

#include <benchmark/benchmark.h>

#include "engine/engine_fixtures.h"
#include "plots/bode_plot.h"
#include "support/scripted_session.h"

namespace lokr {
namespace {

void BM_BodePlotDrawing(benchmark::State& state) {
  ScriptedSession s;
  s.app().ds = testing::SynthesisExampleDesign();
  s.app().start_decade = StartDecadeFor(s.app().ds.BWT);
  for (auto _ : state) {
    const BodeOutcome outcome = DrawBodePlot(s.app());
    benchmark::DoNotOptimize(outcome);
  }
}
BENCHMARK(BM_BodePlotDrawing)->Unit(benchmark::kMicrosecond);

void BM_StepResponseDrawing(benchmark::State& state) {
  ScriptedSession s;
  s.app().ds = testing::SynthesisExampleDesign();
  s.app().start_decade = StartDecadeFor(s.app().ds.BWT);
  DrawBodePlot(s.app());
  for (auto _ : state) {
    DrawStepResponse(s.app());
    benchmark::DoNotOptimize(s.app().con.graphics().pixels());
  }
}
BENCHMARK(BM_StepResponseDrawing)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lokr
