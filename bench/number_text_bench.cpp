// Number pictures and plain number text: every figure on the results page, the report and
// the plot labels goes through them.
#include <benchmark/benchmark.h>

#include <string>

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

}  // namespace
