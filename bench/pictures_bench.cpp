// Pictures of the worked example, from the finished design to a file: the Bode plot as
// SVG at the default 720x450 points, PNG at 1600x1000 pixels and PDF, with the screen's
// own drawing of the same plot beside them as the yardstick; the tolerance histograms
// (10000 trials on every core, then the picture) and the phase noise (the analysis on
// its default grid, then the picture), each with its analysis and without.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>

#include "engine/active_circuit.h"
#include "engine/active_loop.h"
#include "engine/engine_fixtures.h"
#include "pictures/active_charts.h"
#include "pictures/noise_picture.h"
#include "pictures/plot_picture.h"
#include "pictures/tolerance_picture.h"
#include "plots/bode_plot.h"
#include "support/analysis_inputs.h"
#include "support/scripted_session.h"

namespace lokr {
namespace {

using testing::TestSources;
using testing::TestTolerances;

struct Finished {
  DesignState ds;
  pictures::PlotView view;
};

Finished FinishedExample() {
  ScriptedSession s;
  s.app().ds = testing::SynthesisExampleDesign();
  s.app().start_decade = StartDecadeFor(s.app().ds.BWT);
  DrawBodePlot(s.app());
  const BodeView& v = s.app().bode_view;
  return {s.app().ds, {s.app().start_decade, v.db_span, v.top_db}};
}

void PictureToFile(benchmark::State& state, pictures::PictureFormat format, const char* file) {
  const Finished f = FinishedExample();
  for (auto _ : state) {
    const pictures::PlotPicture picture(pictures::PlotKind::kBode, f.ds, f.view, {});
    const std::string bytes = picture.Render(format);
    std::ofstream(file, std::ios::binary) << bytes;
    benchmark::DoNotOptimize(bytes.data());
  }
  std::remove(file);
}

void BM_BodePictureToSvg(benchmark::State& state) {
  PictureToFile(state, pictures::PictureFormat::kSvg, "bench-bode.svg");
}
BENCHMARK(BM_BodePictureToSvg)->Unit(benchmark::kMillisecond);

void BM_BodePictureToPng1600x1000(benchmark::State& state) {
  PictureToFile(state, pictures::PictureFormat::kPng, "bench-bode.png");
}
BENCHMARK(BM_BodePictureToPng1600x1000)->Unit(benchmark::kMillisecond);

void BM_BodePictureToPdf(benchmark::State& state) {
  PictureToFile(state, pictures::PictureFormat::kPdf, "bench-bode.pdf");
}
BENCHMARK(BM_BodePictureToPdf)->Unit(benchmark::kMillisecond);

void BM_BodePlotOnTheScreen(benchmark::State& state) {
  ScriptedSession s;
  s.app().ds = testing::SynthesisExampleDesign();
  s.app().start_decade = StartDecadeFor(s.app().ds.BWT);
  for (auto _ : state) benchmark::DoNotOptimize(DrawBodePlot(s.app()));
}
BENCHMARK(BM_BodePlotOnTheScreen)->Unit(benchmark::kMillisecond);

void WriteFile(const char* file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
  benchmark::DoNotOptimize(bytes.data());
}

void TolerancePictureToFile(benchmark::State& state, pictures::PictureFormat format,
                            const char* file, bool with_trials) {
  const Finished f = FinishedExample();
  const ActiveLoopFigures loop(f.ds);
  const ToleranceResult done = RunToleranceAnalysis(loop.Parts(), loop, TestTolerances());
  for (auto _ : state) {
    const pictures::TolerancePicture picture(
        pictures::ActiveToleranceChart(TestTolerances()), TestTolerances(),
        with_trials ? RunToleranceAnalysis(loop.Parts(), loop, TestTolerances()) : done, {});
    WriteFile(file, picture.Render(format));
  }
  std::remove(file);
}

void BM_TolerancePictureToSvgWithTrials(benchmark::State& state) {
  TolerancePictureToFile(state, pictures::PictureFormat::kSvg, "bench-tolerance.svg", true);
}
BENCHMARK(BM_TolerancePictureToSvgWithTrials)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TolerancePictureToPngWithTrials(benchmark::State& state) {
  TolerancePictureToFile(state, pictures::PictureFormat::kPng, "bench-tolerance.png", true);
}
BENCHMARK(BM_TolerancePictureToPngWithTrials)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TolerancePictureToSvg(benchmark::State& state) {
  TolerancePictureToFile(state, pictures::PictureFormat::kSvg, "bench-tolerance.svg", false);
}
BENCHMARK(BM_TolerancePictureToSvg)->Unit(benchmark::kMillisecond);

void BM_TolerancePictureToPng1600x1000(benchmark::State& state) {
  TolerancePictureToFile(state, pictures::PictureFormat::kPng, "bench-tolerance.png", false);
}
BENCHMARK(BM_TolerancePictureToPng1600x1000)->Unit(benchmark::kMillisecond);

void NoisePictureToFile(benchmark::State& state, pictures::PictureFormat format, const char* file,
                        bool with_analysis) {
  const Finished f = FinishedExample();
  const ActiveCircuit circuit(f.ds);
  const noise::PhaseNoiseResult done = noise::AnalyzePhaseNoise(circuit, TestSources());
  for (auto _ : state) {
    const pictures::NoisePicture picture(
        pictures::ActiveNoiseChart(
            f.ds, with_analysis ? noise::AnalyzePhaseNoise(circuit, TestSources()) : done),
        {});
    WriteFile(file, picture.Render(format));
  }
  std::remove(file);
}

void BM_NoisePictureToSvgWithAnalysis(benchmark::State& state) {
  NoisePictureToFile(state, pictures::PictureFormat::kSvg, "bench-noise.svg", true);
}
BENCHMARK(BM_NoisePictureToSvgWithAnalysis)->Unit(benchmark::kMillisecond);

void BM_NoisePictureToPngWithAnalysis(benchmark::State& state) {
  NoisePictureToFile(state, pictures::PictureFormat::kPng, "bench-noise.png", true);
}
BENCHMARK(BM_NoisePictureToPngWithAnalysis)->Unit(benchmark::kMillisecond);

void BM_NoisePictureToSvg(benchmark::State& state) {
  NoisePictureToFile(state, pictures::PictureFormat::kSvg, "bench-noise.svg", false);
}
BENCHMARK(BM_NoisePictureToSvg)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lokr
