// The window from nothing to its first frame: SDL started, the window and its renderer
// made, the title page shown, everything closed again. Needs an X server (xvfb-run).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/display.h"
#include "platform/sdl_front_end.h"

namespace {

void BM_WindowFirstFrame(benchmark::State& state) {
  const char* x = std::getenv("DISPLAY");
  if (x == nullptr || *x == '\0') {
    state.SkipWithError("needs an X server (xvfb-run)");
    return;
  }
  lokr::Display display;
  display.mode = lokr::DisplayMode::kGraphics;
  display.graphics.Clear(1);
  for (auto _ : state) {
    std::string error;
    auto window = lokr::MakeSdlFrontEnd(&error);
    if (!window) {
      state.SkipWithError(error.c_str());
      return;
    }
    window->Present(display);
  }
}
BENCHMARK(BM_WindowFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
