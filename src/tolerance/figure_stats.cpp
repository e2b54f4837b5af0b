#include "tolerance/figure_stats.h"

#include <algorithm>
#include <cmath>

namespace lokr {

double Percentile(const std::vector<double>& sorted, double p) {
  if (sorted.empty()) return 0;
  const double position = (static_cast<double>(sorted.size()) - 1) * p;
  const auto below = static_cast<std::size_t>(std::floor(position));
  const std::size_t above = std::min(below + 1, sorted.size() - 1);
  const double fraction = position - static_cast<double>(below);
  return sorted[below] + fraction * (sorted[above] - sorted[below]);
}

FigureStats SummarizeFigure(std::vector<double>& values) {
  FigureStats s;
  if (values.empty()) return s;
  std::sort(values.begin(), values.end());
  s.count = static_cast<int>(values.size());
  s.min = values.front();
  s.max = values.back();
  double sum = 0;
  for (const double v : values) sum += v;
  s.mean = sum / s.count;
  // Deviations from the mean, a second pass: no cancellation of large squares.
  double squares = 0;
  for (const double v : values) squares += (v - s.mean) * (v - s.mean);
  s.sd = s.count > 1 ? std::sqrt(squares / (s.count - 1)) : 0;
  s.p1 = Percentile(values, 0.01);
  s.p99 = Percentile(values, 0.99);
  const double range = s.max - s.min;
  for (const double v : values) {
    int bin = range > 0 ? static_cast<int>((v - s.min) / range * kHistogramBins) : 0;
    ++s.histogram[std::clamp(bin, 0, kHistogramBins - 1)];
  }
  return s;
}

}  // namespace lokr
