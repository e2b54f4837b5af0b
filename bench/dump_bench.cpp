// A full-screen dump of each printer protocol into memory.

#include <benchmark/benchmark.h>

#include "printout/dump_stream.h"

namespace lokr {
namespace {

const GraphicsScreen& PlotLikeScreen() {
  static const GraphicsScreen g = [] {
    GraphicsScreen s;
    uint32_t seed = 99;
    for (int y = 0; y < kGraphicsHeight; ++y)
      for (int x = 0; x < kGraphicsWidth; ++x) {
        seed = seed * 1103515245u + 12345u;
        s.SetPixel(x, y, (seed >> 28) & 15);
      }
    return s;
  }();
  return g;
}

void BM_FullScreenDump(benchmark::State& state) {
  DisplayConfig c;
  c.DumpPrinterType = static_cast<int>(state.range(0));
  c.DumpDensity = static_cast<int>(state.range(1));
  c.DumpScaleX = c.DumpScaleY = static_cast<float>(state.range(2));
  c.DumpRotate = static_cast<int>(state.range(3));
  c.DumpMaxX = 639;
  c.DumpMaxY = 349;
  const GraphicsScreen& g = PlotLikeScreen();
  size_t bytes = 0;
  for (auto _ : state) {
    std::vector<uint8_t> stream = BuildDumpStream(c, g);
    bytes = stream.size();
    benchmark::DoNotOptimize(stream.data());
  }
  state.counters["stream_bytes"] = static_cast<double>(bytes);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}

// Arguments: printer type, density, scale, turned.
BENCHMARK(BM_FullScreenDump)
    ->ArgNames({"type", "density", "scale", "turned"})
    ->Args({0, 1, 1, 0})
    ->Args({1, 6, 1, 0})
    ->Args({2, 0, 1, 0})
    ->Args({3, 3, 1, 0})
    ->Args({4, 0, 1, 0})
    ->Args({5, 1, 1, 0})
    ->Args({5, 1, 2, 0})
    ->Args({5, 1, 1, 1})
    ->Args({3, 3, 2, 0})
    ->Args({3, 3, 1, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lokr
