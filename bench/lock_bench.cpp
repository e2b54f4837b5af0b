// Lock simulation speed: a third-order passive loop at fpfd 50 MHz (2 GHz, N 40, crossing
// over at 500 kHz) jumping 10 channels, 1 ms simulated (50 000 detector cycles; under
// 10 ms wanted, 5 million cycles a second). The counter is detector cycles a second.
//
// Beside it, the pure-Python event-driven simulation of the same loop with exact
// exponential steps, in the same run (it prints its own cycles a second):
//   build/bench/lokr_bench --benchmark_filter=Lock && /usr/bin/python3 bench/lock_peer.py
// A whole `lokr cp lock` process of 10 ms at fpfd 10 MHz is BM_LokrCpLockProcess (under
// 50 ms wanted).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "chargepump/synthesis.h"
#include "lock/pump_lock.h"

extern char** environ;

namespace lokr::lock {
namespace {

PumpLockInputs BenchLoop() {
  const chargepump::LoopParts parts{200e-6, 100e6, 40, 50e6};
  PumpLockInputs in;
  in.parts = parts;
  in.filter =
      chargepump::Synthesize(parts, {chargepump::FilterForm::kPassive, 3}, {500e3, 50, 1, 0.3, 0})
          .filter;
  in.from_hz = 40 * 50e6;
  in.to_hz = 50 * 50e6;
  in.iup = in.idn = parts.Kphi;
  in.criteria.tol_hz = 1e3;
  in.duration_s = 1e-3;
  return in;
}

void BM_LockThirdOrderPassive1ms(benchmark::State& state) {
  const PumpLockInputs in = BenchLoop();
  std::int64_t cycles = 0;
  for (auto _ : state) {
    const LockResult r = SimulatePumpLock(in);
    cycles += r.detector_cycles;
    benchmark::DoNotOptimize(r);
  }
  state.counters["cycles_per_s"] =
      benchmark::Counter(static_cast<double>(cycles), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LockThirdOrderPassive1ms)->Unit(benchmark::kMillisecond);

void BM_LokrCpLockProcess(benchmark::State& state) {
  const char* argv[] = {LOKR_BINARY, "cp",         "lock", "--fpfd", "10M",  "--jump",
                        "10M",       "--duration", "10m",  "--json", nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  for (auto _ : state) {
    pid_t pid = 0;
    if (posix_spawn(&pid, LOKR_BINARY, &actions, nullptr, const_cast<char**>(argv), environ) != 0)
      state.SkipWithError("cannot start lokr");
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("lokr cp lock failed");
  }
  posix_spawn_file_actions_destroy(&actions);
}
BENCHMARK(BM_LokrCpLockProcess)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lokr::lock
