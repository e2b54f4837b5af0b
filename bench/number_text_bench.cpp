// Number pictures and plain number text: every figure on the results page, the report and
// the plot labels goes through them. And the numbers the Python module hands to numpy, each
// the one a script reads from the command line's JSON text: BM_WrittenNumber over a
// sweep's floats and over doubles, beside BM_WrittenNumberThroughText, the same numbers
// written as text and read back (the way they were found before), in the same run:
//
//     build/bench/lokr_bench --benchmark_filter=WrittenNumber
//
// ns a number = 1e9 / items_per_second.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "cli/json_writer.h"
#include "cli/number_text.h"
#include "text/number_format.h"

namespace {

// Pictures and values as the results page and the report show them.
constexpr struct {
  const char* picture;
  float value;
} kPictures[] = {
    {"#####.### HZ", 1591.5494f}, {"###.### DEG", 45.0123f},
    {"##.#### SEC", 0.0012345f},  {"#######.## HZ", 12345.678f},
    {"###.## DB", -38.8712f},     {"####.### ", 0.000123f},
    {"#.###", 999.9996f},         {"##.##", 1e-30f},
    {"########", 3.4e38f},        {"###.####", 0.5f},
    {"#####", 12000.0f},          {"##.#######", 3.9e-7f},
    {"####.##", -0.004999f},      {"#.##########", 6.4e-8f},
};

void BM_NumberPictures(benchmark::State& state) {
  for (auto _ : state)
    for (const auto& p : kPictures) benchmark::DoNotOptimize(lokr::UsingFormat(p.picture, p.value));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(std::size(kPictures)));
}
BENCHMARK(BM_NumberPictures);

void BM_NumberText(benchmark::State& state) {
  for (auto _ : state)
    for (const auto& p : kPictures) benchmark::DoNotOptimize(lokr::NumberText(p.value));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(std::size(kPictures)));
}
BENCHMARK(BM_NumberText);

double ThroughText(double v) {
  const std::string text = lokr::cli::ShortestText(v);
  double back = 0;
  std::from_chars(text.data(), text.data() + text.size(), back);
  return back;
}

// 3000 numbers of a 1000-row sweep: frequencies from 1 Hz to 1 MHz and levels from -150 to
// +100 dB, as floats widened (the screens' figures) or as the double analyses keep them.
std::vector<double> SweepNumbers(bool floats) {
  std::vector<double> numbers;
  constexpr int kRows = 1000;
  for (int i = 0; i < kRows; ++i) {
    const double x = static_cast<double>(i) / (kRows - 1);
    const double frequency = std::pow(10.0, 6 * x);
    const double gain = 100 - 250 * x * x;
    const double noise = -150 + 60 * std::sin(7 * x);
    for (const double v : {frequency, gain, noise})
      numbers.push_back(floats ? static_cast<double>(static_cast<float>(v)) : v);
  }
  return numbers;
}

template <double (*kWritten)(double)>
void BM_WrittenNumbers(benchmark::State& state) {
  const std::vector<double> numbers = SweepNumbers(state.range(0) != 0);
  for (auto _ : state)
    for (const double v : numbers) benchmark::DoNotOptimize(kWritten(v));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(numbers.size()));
}
// Argument 1: floats widened; 0: doubles that are not floats.
BENCHMARK(BM_WrittenNumbers<lokr::cli::WrittenNumber>)->Name("BM_WrittenNumber")->Arg(1)->Arg(0);
BENCHMARK(BM_WrittenNumbers<ThroughText>)->Name("BM_WrittenNumberThroughText")->Arg(1)->Arg(0);

}  // namespace
