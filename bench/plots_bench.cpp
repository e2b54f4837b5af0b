// The plot screen's drawings for the worked example: one whole Bode plot (frequency
// grid, 500-point sweep of the loop model, raster, figures and checks) and one
// step-response page.

#include <benchmark/benchmark.h>

#include "engine/performance.h"
#include "engine/synthesis.h"
#include "platform/checked_math.h"
#include "platform/scripted/scripted_session.h"
#include "plots/bode_plot.h"

namespace lokr {
namespace {

void SetWorkedExample(DesignState& ds) {
  ds.PM = 45;
  ds.BW = 1000;
  ds.BWT = ds.BW;
  ds.FO = ds.BW;
  ds.WC = Store(Real{ds.BW} * 2 * ds.PI);
  ds.KV = Store(Real{1.0e6f} * 2 * ds.PI);
  ds.KD = 0.796f;
  ds.DetectorType = 1;
  ds.KA = 1;
  ds.N = 100;
  ds.BV = 1.0e6f;
  ds.KO = 100000;
  ds.BO = 1500;
  ds.FR = 100000;
  SynthesizeLoop(ds);
  ds.PMFO = ds.PMBW;
  ds.R2 = 1000;
  ComponentsFromTimeConstants(ds);
  AnalyzeDesign(ds);
}

void BM_BodePlotDrawing(benchmark::State& state) {
  ScriptedSession s;
  SetWorkedExample(s.app().ds);
  s.app().start_decade = StartDecadeFor(s.app().ds.BWT);
  for (auto _ : state) {
    const BodeOutcome outcome = DrawBodePlot(s.app());
    benchmark::DoNotOptimize(outcome);
  }
}
BENCHMARK(BM_BodePlotDrawing)->Unit(benchmark::kMicrosecond);

void BM_StepResponseDrawing(benchmark::State& state) {
  ScriptedSession s;
  SetWorkedExample(s.app().ds);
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
