#pragma once
// Summary statistics of one figure over the trials that gave it, in double precision.

#include <array>
#include <vector>

namespace lokr {

inline constexpr int kHistogramBins = 40;

struct FigureStats {
  int count = 0;  // values summarised; every other field is 0 when there are none
  double min = 0, max = 0, mean = 0;
  double sd = 0;           // sample standard deviation (n - 1); 0 for a single value
  double p1 = 0, p99 = 0;  // 1 % and 99 % points
  // Equal bins over [min, max], the last one closed; when min = max every value is in the
  // first.
  std::array<int, kHistogramBins> histogram{};
};

// The p point (0 <= p <= 1) of ascending values: linear interpolation between the order
// statistics at position (n - 1) * p.
double Percentile(const std::vector<double>& sorted, double p);

// Sorts `values` and summarises them.
FigureStats SummarizeFigure(std::vector<double>& values);

}  // namespace lokr
