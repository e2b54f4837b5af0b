#include "chargepump/loop_roots.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "chargepump/root_search.h"

namespace lokr::chargepump {
namespace {

// Far enough above every corner that the phase has settled on its asymptote to 1e-6 rad.
double AboveEveryCornerHz(const TimeConstants& T) {
  double shortest = T.T1;
  for (double t : {T.T2, T.T3, T.T4})
    if (t > 0) shortest = std::min(shortest, t);
  return 1e6 / (2 * std::numbers::pi * shortest);
}

}  // namespace

double CrossoverHz(const OpenLoop& loop) {
  const auto log_gain = [&loop](double f) { return loop.LogMagnitude(f); };
  // Step by octaves to the one that holds the root, from where the two integrators alone
  // would cross (within a few octaves of it: the zero and poles bend |G| only gently).
  double lo = loop.DoubleIntegratorCrossoverHz(), hi = 2 * lo;
  if (log_gain(lo) > 0) {
    while (log_gain(hi) > 0) lo = hi, hi *= 2;
  } else {
    while (log_gain(lo) <= 0) hi = lo, lo /= 2;
  }
  return BracketedRoot(log_gain, lo, hi);
}

std::optional<double> PhaseCrossoverAboveHz(const OpenLoop& loop, double fc_hz) {
  const auto margin = [&loop](double f) { return loop.PhaseAbove180Rad(f); };
  const double end = std::max(AboveEveryCornerHz(loop.T()), 2 * fc_hz);
  const bool above = margin(fc_hz) > 0;
  // A quarter octave a step: the phase's turns are no sharper than its corners' spacing.
  constexpr double kStep = 1.189207115002721;  // 2^(1/4)
  double lo = fc_hz;
  while (lo < end) {
    const double hi = lo * kStep;
    if ((margin(hi) > 0) != above) return BracketedRoot(margin, lo, hi);
    lo = hi;
  }
  return std::nullopt;
}

ClosedLoopPeak ClosedLoopPeakNear(const OpenLoop& loop, double fc_hz) {
  // The hump lies where |1 + G| is small, about fc: a grid of tenth decades from fc/100 to
  // 10 fc finds it, then Brent's search between the best point's neighbours pins it down.
  const auto power_at_log = [&loop](double x) { return loop.ClosedLoopPower(std::exp(x)); };
  const double x0 = std::log(fc_hz) - 2 * std::numbers::ln10;
  const double dx = 0.1 * std::numbers::ln10;
  constexpr int kPoints = 31;
  int best = 0;
  double best_power = power_at_log(x0);
  for (int i = 1; i < kPoints; ++i) {
    const double p = power_at_log(x0 + i * dx);
    if (p > best_power) best = i, best_power = p;
  }
  const double a = x0 + std::max(0, best - 1) * dx;
  const double b = x0 + std::min(kPoints - 1, best + 1) * dx;
  const auto [x, power] = BracketedMaximum(power_at_log, a, b, 1e-10);
  if (power < best_power) return {std::exp(x0 + best * dx), best_power};
  return {std::exp(x), power};
}

double ClosedLoopHalfPowerHz(const OpenLoop& loop, const ClosedLoopPeak& peak) {
  const auto excess = [&loop](double f) { return loop.ClosedLoopPower(f) - 0.5; };
  // |T| tends to 0 above the peak (|G| does), so an octave step finds the crossing.
  double lo = peak.f_hz, hi = 2 * peak.f_hz;
  while (excess(hi) > 0) lo = hi, hi *= 2;
  return BracketedRoot(excess, lo, hi);
}

}  // namespace lokr::chargepump
