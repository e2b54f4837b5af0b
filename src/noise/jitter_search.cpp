#include "noise/jitter_search.h"

#include <cmath>
#include <limits>

#include "noise/log_grid.h"
#include "noise/noise_table.h"

namespace lokr::noise {
namespace {

constexpr double kInfeasible = std::numeric_limits<double>::infinity();
constexpr double kRelativeStep = 1e-4;
constexpr int kRounds = 3;

// The least of f over [a, b] by golden section, starting from the best point x known so
// far (kept unless a better one is found); f is +inf where infeasible.
double GoldenSection(const std::function<double(double)>& f, double a, double b, double x,
                     double fx, double tolerance) {
  const double ratio = (std::sqrt(5.0) - 1) / 2;
  double c = b - ratio * (b - a), d = a + ratio * (b - a);
  double fc = f(c), fd = f(d);
  double best = x, best_f = fx;
  while (b - a > tolerance) {
    if (fc < fd) {
      b = d;
      d = c;
      fd = fc;
      c = b - ratio * (b - a);
      fc = f(c);
    } else {
      a = c;
      c = d;
      fc = fd;
      d = a + ratio * (b - a);
      fd = f(d);
    }
    if (fc < best_f) best = c, best_f = fc;
    if (fd < best_f) best = d, best_f = fd;
  }
  return best;
}

}  // namespace

JitterSearch MinimiseJitter(const JitterOf& jitter_of, SearchRange bandwidth, SearchRange pm) {
  if (!(bandwidth.from > 0) || !(bandwidth.to >= bandwidth.from) || !std::isfinite(bandwidth.to) ||
      !(pm.to >= pm.from) || !std::isfinite(pm.from) || !std::isfinite(pm.to))
    throw NoiseInputError("the search needs 0 < from <= to for the bandwidth and the margin");
  const std::vector<double> bandwidths =
      bandwidth.to > bandwidth.from ? LogGrid(bandwidth.from, bandwidth.to, kScanPointsPerDecade)
                                    : std::vector<double>{bandwidth.from};
  std::vector<double> margins{pm.from};
  if (pm.to > pm.from) {
    margins.clear();
    for (int i = 0; i < kScanMargins; ++i)
      margins.push_back(pm.from + (pm.to - pm.from) * i / (kScanMargins - 1));
  }

  JitterSearch search;
  std::size_t best_b = 0, best_m = 0;
  double best_j = kInfeasible;
  for (std::size_t b = 0; b < bandwidths.size(); ++b) {
    for (std::size_t m = 0; m < margins.size(); ++m) {
      const std::optional<double> j = jitter_of(bandwidths[b], margins[m]);
      search.scan.push_back({bandwidths[b], margins[m], j});
      if (j && *j < best_j) best_b = b, best_m = m, best_j = *j;
    }
  }
  search.best = {bandwidths[best_b], margins[best_m], std::nullopt};
  if (best_j == kInfeasible) return search;

  // About the best scan point: between its neighbours, log bandwidth and margin in turn.
  const double log_lo = std::log(bandwidths[best_b == 0 ? 0 : best_b - 1]);
  const double log_hi = std::log(bandwidths[std::min(best_b + 1, bandwidths.size() - 1)]);
  const double pm_lo = margins[best_m == 0 ? 0 : best_m - 1];
  const double pm_hi = margins[std::min(best_m + 1, margins.size() - 1)];
  double log_bw = std::log(bandwidths[best_b]), margin = margins[best_m], jitter = best_j;
  const auto at = [&](double lb, double m) {
    const std::optional<double> j = jitter_of(std::exp(lb), m);
    return j ? *j : kInfeasible;
  };
  for (int round = 0; round < kRounds; ++round) {
    if (log_hi > log_lo) {
      log_bw = GoldenSection([&](double lb) { return at(lb, margin); }, log_lo, log_hi, log_bw,
                             jitter, kRelativeStep);
      jitter = at(log_bw, margin);
    }
    if (pm_hi > pm_lo) {
      margin = GoldenSection([&](double m) { return at(log_bw, m); }, pm_lo, pm_hi, margin, jitter,
                             kRelativeStep * (pm_hi - pm_lo));
      jitter = at(log_bw, margin);
    }
    if (!(pm_hi > pm_lo)) break;  // one coordinate: one search finds it
  }
  search.best = {std::exp(log_bw), margin, jitter};
  return search;
}

}  // namespace lokr::noise
