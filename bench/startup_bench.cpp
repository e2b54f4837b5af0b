// Start-up to the main menu, drawn, in the scripted front-end.
#include <benchmark/benchmark.h>

#include "app/screen_chain.h"
#include "platform/key_code.h"
#include "screens/screens.h"
#include "support/scripted_session.h"

namespace {

void BM_StartUpToMainMenu(benchmark::State& state) {
  lokr::ScriptedSession session;
  for (auto _ : state) {
    session.script().Key(lokr::key::kEsc);
    lokr::RunProgram(session.app());
    benchmark::DoNotOptimize(session.platform().display.graphics.pixels());
  }
}
BENCHMARK(BM_StartUpToMainMenu);

}  // namespace
