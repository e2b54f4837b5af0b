// A whole lokr design --json process, start to exit, beside the same design run
// in-process: the ratio is what starting the program costs. And the sub-command run in
// this process with its output kept, as the Python module runs it: beside the design run
// alone, what parsing the options and building the JSON cost a call (the module adds its
// Python objects; bench/python_peer.py measures that side).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/command_output.h"
#include "cli/design_run.h"
#include "engine/sample_values.h"

extern char** environ;

namespace {

void BM_LokrDesignJsonProcess(benchmark::State& state) {
  const char* argv[] = {LOKR_BINARY, "design", "--r2", "1k", "--json", nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  for (auto _ : state) {
    pid_t pid = 0;
    if (posix_spawn(&pid, LOKR_BINARY, &actions, nullptr, const_cast<char**>(argv), environ) != 0)
      state.SkipWithError("cannot start lokr");
    int status = 0;
    waitpid(pid, &status, 0);
  }
  posix_spawn_file_actions_destroy(&actions);
}
BENCHMARK(BM_LokrDesignJsonProcess)->Unit(benchmark::kMillisecond);

void BM_DesignRunInProcess(benchmark::State& state) {
  lokr::cli::NewDesignInputs in;
  for (int field = 1; field <= 10; ++field) in.field[field] = lokr::SampleValue(field);
  in.r2_ohm = 1000;
  for (auto _ : state) benchmark::DoNotOptimize(lokr::cli::RunNewDesign(in, {}));
}
BENCHMARK(BM_DesignRunInProcess)->Unit(benchmark::kMillisecond);

void RunCaptured(benchmark::State& state, const std::vector<std::string>& args) {
  for (auto _ : state) {
    lokr::cli::CapturedOutput output;
    const lokr::cli::OutputCapture capture(output);
    benchmark::DoNotOptimize(lokr::cli::RunSubCommand(args));
  }
}

void BM_DesignSubCommandCaptured(benchmark::State& state) {
  RunCaptured(state, {"design", "--r2", "1k", "--json"});
}
BENCHMARK(BM_DesignSubCommandCaptured)->Unit(benchmark::kMillisecond);

// The plot's own 500 points, as lokr.sweep() gives them.
void BM_SweepSubCommandCaptured(benchmark::State& state) {
  RunCaptured(state, {"sweep", "--r2", "1k", "--json"});
}
BENCHMARK(BM_SweepSubCommandCaptured)->Unit(benchmark::kMillisecond);

void BM_Sweep500SubCommandCaptured(benchmark::State& state) {
  RunCaptured(state, {"sweep", "--r2", "1k", "--points", "500", "--json"});
}
BENCHMARK(BM_Sweep500SubCommandCaptured)->Unit(benchmark::kMillisecond);

}  // namespace
