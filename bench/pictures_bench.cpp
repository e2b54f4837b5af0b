// Pictures of the worked example's Bode plot, from the finished design to a file: SVG
// at the default 720x450 points and PNG at 1600x1000 pixels. The screen's own drawing
// of the same plot runs beside them as the yardstick.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>

#include "engine/engine_fixtures.h"
#include "pictures/plot_picture.h"
#include "plots/bode_plot.h"
#include "support/scripted_session.h"

namespace lokr {
namespace {

struct Finished {
  DesignState ds;
  pictures::PlotView view;
};

Finished FinishedExample() {
  ScriptedSession s;
  s.app().ds = testing::SynthesisExampleDesign();
  s.app().start_decade = StartDecadeFor(s.app().ds.BWT);
  DrawBodePlot(s.app());
  return {s.app().ds, {s.app().start_decade, s.app().ds.dbSpan, s.app().ds.zeroDbY}};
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

}  // namespace
}  // namespace lokr
