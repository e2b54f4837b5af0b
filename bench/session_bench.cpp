// Whole-program runs on one session restarted for each run, as the fuzzers make them: what
// a fuzzer's execution costs beside its own checks.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/key_code.h"
#include "screens/app.h"
#include "screens/screen_id.h"
#include "support/scripted_session.h"

namespace {

namespace key = lokr::key;

constexpr const char* kExampleFile =
    "12000\r\n3.9E-07\r\n1000\r\n6.4E-08\r\n.2\r\n100000\r\n5000000\r\n50000\r\n100\r\n"
    "1000000\r\n1500\r\n1\r\n1\r\n";

// A folder of its own for the benchmark's session, kept across its runs.
struct ReusedFolder {
  ReusedFolder() : path(std::filesystem::temp_directory_path() / "lokr-session-bench") {
    std::filesystem::create_directories(path);
  }
  ~ReusedFolder() { std::filesystem::remove_all(path); }
  std::filesystem::path path;
};

void LoadPlotResults(lokr::ScriptedSession& s) {
  s.WriteFile("EXAMPLE.LKR", kExampleFile);
  s.script().Key(key::kF2).Text("SEXAMPLE").Key(key::kEnter);
}

void BM_RestartedSessionQuitAtTheMainMenu(benchmark::State& state) {
  ReusedFolder folder;
  lokr::ScriptedSession session(true, folder.path);
  for (auto _ : state) {
    session.Restart();
    session.script().Key(key::kEsc);
    session.Run();
  }
}
BENCHMARK(BM_RestartedSessionQuitAtTheMainMenu);

void BM_RestartedSessionLoadPlotResults(benchmark::State& state) {
  ReusedFolder folder;
  lokr::ScriptedSession session(true, folder.path);
  for (auto _ : state) {
    session.Restart();
    LoadPlotResults(session);
    session.Run();
  }
}
BENCHMARK(BM_RestartedSessionLoadPlotResults);

// The results page from a state taken there once, as program_fuzz starts its runs.
void BM_DeepStartAtTheResultsPage(benchmark::State& state) {
  ReusedFolder folder;
  lokr::ScriptedSession session(true, folder.path);
  LoadPlotResults(session);
  session.Run();
  const lokr::AppState taken = session.app();
  for (auto _ : state) {
    session.Restart();
    static_cast<lokr::AppState&>(session.app()) = taken;
    session.script().Key('Q');
    session.Run(lokr::ScreenId::kResults);
  }
}
BENCHMARK(BM_DeepStartAtTheResultsPage);

}  // namespace
