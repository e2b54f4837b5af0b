#include "noise/log_grid.h"

#include <algorithm>
#include <cmath>

namespace lokr::noise {

std::vector<double> LogGrid(double min_hz, double max_hz, int per_decade) {
  const double decades = std::log10(max_hz / min_hz);
  // The tolerance keeps a whole number of decades from gaining a step to rounding.
  const int steps = std::max(1, static_cast<int>(std::ceil(per_decade * decades - 1e-9)));
  std::vector<double> f(steps + 1);
  for (int i = 0; i <= steps; ++i) f[i] = min_hz * std::pow(10.0, decades * i / steps);
  f.front() = min_hz;
  f.back() = max_hz;
  return f;
}

}  // namespace lokr::noise
