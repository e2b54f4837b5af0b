// The graphics page as a terminal picture: the worked example's Bode plot enlarged and
// encoded as sixel and as kitty (palette PNG in base64 commands), at the 1x size of an
// 80x25 terminal of 10x20 cells (640x480) and at 2x (1280x960). Against the drawing of
// the same Bode plot in the same run: a redraw costs the drawing plus the encoding.
// Counters give the bytes sent.

#include <benchmark/benchmark.h>

#include "engine/engine_fixtures.h"
#include "platform/terminal/picture_encoders.h"
#include "platform/terminal/picture_layout.h"
#include "plots/bode_plot.h"
#include "support/scripted_session.h"

namespace lokr {
namespace {

GraphicsScreen BodePage() {
  ScriptedSession s;
  s.app().ds = testing::SynthesisExampleDesign();
  s.app().start_decade = StartDecadeFor(s.app().ds.BWT);
  DrawBodePlot(s.app());
  return s.app().con.graphics();
}

void BM_BodePlotDrawingForReference(benchmark::State& state) {
  ScriptedSession s;
  s.app().ds = testing::SynthesisExampleDesign();
  s.app().start_decade = StartDecadeFor(s.app().ds.BWT);
  for (auto _ : state) benchmark::DoNotOptimize(DrawBodePlot(s.app()));
}
BENCHMARK(BM_BodePlotDrawingForReference)->Unit(benchmark::kMillisecond);

void BM_ScalePage(benchmark::State& state) {
  const GraphicsScreen page = BodePage();
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  for (auto _ : state) benchmark::DoNotOptimize(ScalePage(page.pixels(), w, h));
}
BENCHMARK(BM_ScalePage)->Args({640, 480})->Args({1280, 960})->Unit(benchmark::kMillisecond);

void BM_SixelPage(benchmark::State& state) {
  const GraphicsScreen page = BodePage();
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  const std::vector<uint8_t> scaled = ScalePage(page.pixels(), w, h);
  size_t bytes = 0;
  for (auto _ : state) {
    const std::string sixel = EncodeSixel(scaled, w, h);
    bytes = sixel.size();
    benchmark::DoNotOptimize(sixel.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SixelPage)->Args({640, 480})->Args({1280, 960})->Unit(benchmark::kMillisecond);

void BM_KittyPage(benchmark::State& state) {
  const GraphicsScreen page = BodePage();
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  const std::vector<uint8_t> scaled = ScalePage(page.pixels(), w, h);
  size_t bytes = 0;
  for (auto _ : state) {
    const std::vector<std::string> commands = EncodeKitty(scaled, w, h, {});
    bytes = 0;
    for (const std::string& c : commands) bytes += c.size();
    benchmark::DoNotOptimize(commands.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_KittyPage)->Args({640, 480})->Args({1280, 960})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lokr
