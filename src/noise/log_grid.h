#pragma once
// Offsets equally spaced in log frequency with both ends exact.

#include <vector>

namespace lokr::noise {

// From min_hz to max_hz in n = ceil(per_decade * log10(max_hz/min_hz)) equal steps
// (n + 1 offsets, at least two); the first is min_hz and the last max_hz exactly.
// Needs 0 < min_hz < max_hz and per_decade >= 1.
std::vector<double> LogGrid(double min_hz, double max_hz, int per_decade);

}  // namespace lokr::noise
