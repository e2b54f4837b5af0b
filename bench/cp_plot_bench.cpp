// lokr cp plot's Bode picture of the default loop (the published third-order check): the
// analysis, the chart sampled from the loop's response (601 points over 100 Hz to 10 MHz)
// and the SVG at the default 720x450 points, in-process; then the whole `lokr cp plot`
// process writing the same SVG to standard output, start to exit.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "chargepump/analysis.h"
#include "chargepump/synthesis.h"
#include "pictures/chargepump_charts.h"

extern char** environ;

namespace lokr {
namespace {

const chargepump::LoopParts kParts{5e-3, 105e6, 5800, 1e6};
const chargepump::SynthesisTargets kTargets{
    .fc_hz = 60.6e3, .pm_deg = 54.5, .gamma = 1.136, .T31 = 0.6, .T43 = 0.4};

void BM_ChargePumpBodePictureToSvg(benchmark::State& state) {
  const chargepump::Filter filter =
      chargepump::Synthesize(kParts, {chargepump::FilterForm::kPassive, 3}, kTargets).filter;
  for (auto _ : state) {
    const chargepump::Analysis a = chargepump::AnalyzeLoop(kParts, filter);
    const pictures::BodePicture picture = pictures::ChargePumpBodePicture(
        kParts, filter, a, pictures::ChargePumpBodeRange(a.fc_hz, kParts.fpfd), {});
    benchmark::DoNotOptimize(picture.Render(pictures::PictureFormat::kSvg));
  }
}
BENCHMARK(BM_ChargePumpBodePictureToSvg)->Unit(benchmark::kMillisecond);

void BM_LokrCpPlotSvgProcess(benchmark::State& state) {
  const char* argv[] = {LOKR_BINARY, "cp", "plot", nullptr};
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
BENCHMARK(BM_LokrCpPlotSvgProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace lokr
