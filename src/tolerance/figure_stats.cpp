#include "tolerance/figure_stats.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

namespace lokr {

namespace {

// Below this many values a comparison sort is as fast.
constexpr std::size_t kRadixSortFrom = 2048;
constexpr int kDigitBits = 11;

// A value's bits turned so that unsigned order is numeric order: negative values have
// every bit flipped, the others the sign bit alone.
template <typename Key, typename Value>
Key OrderKey(Value v) {
  constexpr Key kSign = Key{1} << (sizeof(Key) * 8 - 1);
  const auto bits = std::bit_cast<Key>(v);
  return bits & kSign ? ~bits : bits | kSign;
}
template <typename Value, typename Key>
Value FromOrderKey(Key key) {
  constexpr Key kSign = Key{1} << (sizeof(Key) * 8 - 1);
  return std::bit_cast<Value>(key & kSign ? key & ~kSign : ~key);
}

// The values by a radix sort of the order keys of their `Narrow` values (float where each
// is one: the figures of a loop stored as floats, half the keys' room and passes). The
// values' own room is given up while the keys are sorted, so that the figures summarised
// side by side each hold two buffers of keys at most.
template <typename Narrow, typename Key>
void RadixSort(std::vector<double>& values) {
  const std::size_t n = values.size();
  std::vector<Key> keys(n);
  std::transform(values.begin(), values.end(), keys.begin(),
                 [](double v) { return OrderKey<Key>(static_cast<Narrow>(v)); });
  std::vector<double>().swap(values);
  {
    std::vector<Key> spare(n);
    constexpr Key kMask = (Key{1} << kDigitBits) - 1;
    for (int shift = 0; shift < static_cast<int>(sizeof(Key) * 8); shift += kDigitBits) {
      std::array<std::size_t, std::size_t{1} << kDigitBits> start{};
      for (const Key k : keys) ++start[(k >> shift) & kMask];
      // A digit every key shares moves nothing.
      if (std::find(start.begin(), start.end(), n) != start.end()) continue;
      std::size_t total = 0;
      for (std::size_t& s : start) total += std::exchange(s, total);
      for (const Key k : keys) spare[start[(k >> shift) & kMask]++] = k;
      keys.swap(spare);
    }
  }
  values.resize(n);
  std::transform(keys.begin(), keys.end(), values.begin(),
                 [](Key k) { return double{FromOrderKey<Narrow>(k)}; });
}

// Ascending, as std::sort leaves them. Values that compare equal then have equal bits but
// for zeros, so where there is no zero (and no NaN, which has no order) every sort gives
// the same sequence and a radix sort of the order keys stands in for the comparison sort:
// a million trials' figures in a few passes instead of twenty comparisons each.
void SortAscending(std::vector<double>& values) {
  const bool plain =
      std::all_of(values.begin(), values.end(), [](double v) { return v != 0 && !std::isnan(v); });
  if (values.size() < kRadixSortFrom || !plain) {
    std::sort(values.begin(), values.end());
    return;
  }
  const bool floats = std::all_of(values.begin(), values.end(), [](double v) {
    return static_cast<double>(static_cast<float>(v)) == v;
  });
  if (floats) {
    RadixSort<float, std::uint32_t>(values);
  } else {
    RadixSort<double, std::uint64_t>(values);
  }
}

}  // namespace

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
  SortAscending(values);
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
