// The plot screen's drawings for the worked example: one whole Bode plot (frequency
// grid, 500-point sweep of the loop model, raster, figures and checks), the same page in
// a new view drawn from that analysis, one step-response page, and the screen's PgUp and
// PgDn keys.

#include <benchmark/benchmark.h>

#include "engine/engine_fixtures.h"
#include "platform/key_code.h"
#include "plots/bode_plot.h"
#include "screens/screens.h"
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

// PgUp and PgDn in turn on the page of one analysis.
void BM_BodePlotRedrawOfAView(benchmark::State& state) {
  ScriptedSession s;
  App& app = s.app();
  app.ds = testing::SynthesisExampleDesign();
  app.start_decade = StartDecadeFor(app.ds.BWT);
  BodeAnalysisRecord record;
  DrawBodePlot(app, record);
  bool up = false;
  for (auto _ : state) {
    up = !up;
    app.bode_view.top_db = up ? 120 : 60;
    benchmark::DoNotOptimize(RedrawBodePlot(app, record));
  }
  if (record.analyses != 1) state.SkipWithError("the redraw analysed the design");
}
BENCHMARK(BM_BodePlotRedrawOfAView)->Unit(benchmark::kMicrosecond);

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

// The plot screen entered on the worked example, then PgUp and PgDn in turn, each
// drawing the page in its new view: the key's cost is the difference of the runs with
// 64 keys and none, over 64.
void BM_BodePlotScreenPgUpPgDnKeys(benchmark::State& state) {
  ScriptedSession s;
  const DesignState design = testing::SynthesisExampleDesign();
  const int keys = static_cast<int>(state.range(0));
  for (auto _ : state) {
    s.app().ds = design;
    s.app().bode_view = {};
    for (int k = 0; k < keys; ++k) s.script().Key(k % 2 == 0 ? key::kPgUp : key::kPgDn);
    try {
      RunBodePlot(s.app());
    } catch (const InputEnded&) {
      // The script's end leaves the screen.
    }
  }
}
BENCHMARK(BM_BodePlotScreenPgUpPgDnKeys)->Arg(0)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lokr
