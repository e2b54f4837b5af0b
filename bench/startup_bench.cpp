// Start-up to the main menu, drawn, in the scripted front-end.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "app/screen_chain.h"
#include "platform/key_code.h"
#include "screens/screens.h"
#include "support/pty_program.h"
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

// Whole processes, started as a user starts them; compare them with each other in one run.
namespace whole_process {

using lokr::testing::PtyProgram;

// The terminal program from exec to its first screen drawn (the last byte of it).
void BM_TerminalStartUpToTitleScreen(benchmark::State& state) {
  lokr::ScriptedSession folder;
  for (auto _ : state) {
    PtyProgram lokr({LOKR_BINARY}, folder.folder(), {"LOKR_DISPLAY=terminal", "DISPLAY"});
    const auto drawn = lokr.WaitForQuiet(std::chrono::milliseconds(30));
    state.SetIterationTime(std::chrono::duration<double>(drawn).count());
    lokr.StopWith(SIGTERM);
  }
}
BENCHMARK(BM_TerminalStartUpToTitleScreen)->UseManualTime()->Unit(benchmark::kMillisecond);

// `lokr --version` from fork to its exit.
void BM_VersionProcess(benchmark::State& state) {
  for (auto _ : state) {
    const pid_t pid = fork();
    if (pid == 0) {
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, STDOUT_FILENO);
      execl(LOKR_BINARY, LOKR_BINARY, "--version", static_cast<char*>(nullptr));
      _exit(127);
    }
    waitpid(pid, nullptr, 0);
  }
}
BENCHMARK(BM_VersionProcess)->Unit(benchmark::kMillisecond);

}  // namespace whole_process
