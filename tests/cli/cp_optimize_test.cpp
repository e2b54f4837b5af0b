// The crossover of least jitter against a brute-force scan of the same jitter, the one
// `lokr cp noise` reports: no scanned loop is better, and neither are the neighbours 5 %
// either side; with the phase margin searched too, and with a spur limit that binds.

#include "cli/chargepump/cp_optimize.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "chargepump/impedance.h"
#include "chargepump/leakage_spurs.h"
#include "noise/jitter_search.h"

namespace lokr::cli {
namespace {

CpJitterLoop CheckLoop() {
  CpJitterLoop loop;
  loop.parts = {5e-3, 105e6, 5800, 1e6};
  loop.kind = {chargepump::FilterForm::kPassive, 3};
  loop.targets = {60.6e3, 54.5, 1, 0.6, 0};
  loop.reference_hz = 10e6;
  loop.sources.reference = noise::NoiseTable::Flat(-150);
  loop.sources.vco = noise::NoiseTable::Point(100e3, -100, noise::kVcoLoneSlopeDbPerDecade);
  loop.sources.figure_of_merit_dbc_hz = -223;
  loop.sources.flicker_dbc_hz = -122;
  loop.sources.filter = {10e-9, 1e-12, 300};
  loop.band = {1e3, 5e5};
  return loop;
}

constexpr double kNone = std::numeric_limits<double>::infinity();

double JitterAt(const noise::JitterOf& jitter_of, double fc, double pm) {
  const std::optional<double> j = jitter_of(fc, pm);
  return j ? *j : kNone;
}

// The least jitter of a fine grid over the ranges.
double BruteForce(const noise::JitterOf& jitter_of, noise::SearchRange fc, noise::SearchRange pm,
                  int fc_steps, int pm_steps) {
  double least = kNone;
  for (int i = 0; i <= fc_steps; ++i)
    for (int k = 0; k <= pm_steps; ++k)
      least = std::min(least,
                       JitterAt(jitter_of, fc.from * std::pow(fc.to / fc.from, 1.0 * i / fc_steps),
                                pm.from + (pm.to - pm.from) * k / std::max(pm_steps, 1)));
  return least;
}

// No neighbour within the ranges, 5 % or 0.1 % either side, is better.
void ExpectTrueMinimum(const noise::JitterOf& jitter_of, const noise::JitterSearch& s,
                       noise::SearchRange fc_range, noise::SearchRange pm_range) {
  ASSERT_TRUE(s.best.jitter_s);
  const double fc = s.best.bandwidth_hz, pm = s.best.pm_deg, j = *s.best.jitter_s;
  EXPECT_EQ(JitterAt(jitter_of, fc, pm), j);
  const auto inside = [](double v, noise::SearchRange r) { return v >= r.from && v <= r.to; };
  for (const double step : {1.05, 1 / 1.05, 1.001, 1 / 1.001}) {
    if (inside(fc * step, fc_range)) {
      EXPECT_GE(JitterAt(jitter_of, fc * step, pm), j) << "fc x " << step;
    }
    if (pm_range.to > pm_range.from && inside(pm * step, pm_range)) {
      EXPECT_GE(JitterAt(jitter_of, fc, pm * step), j) << "pm x " << step;
    }
  }
}

TEST(CpOptimize, LeastJitterCrossoverBeatsABruteForceScan) {
  const noise::JitterOf jitter_of = CpJitterOf(CheckLoop());
  const noise::SearchRange fc{100, 1e5}, pm{54.5, 54.5};
  const noise::JitterSearch s = noise::MinimiseJitter(jitter_of, fc, pm);
  ExpectTrueMinimum(jitter_of, s, fc, pm);
  EXPECT_LE(*s.best.jitter_s, BruteForce(jitter_of, fc, pm, 3 * 400, 0));
}

TEST(CpOptimize, WithThePhaseMarginSearchedToo) {
  const noise::JitterOf jitter_of = CpJitterOf(CheckLoop());
  const noise::SearchRange fc{3e3, 1e5}, pm{35, 75};
  const noise::JitterSearch s = noise::MinimiseJitter(jitter_of, fc, pm);
  ExpectTrueMinimum(jitter_of, s, fc, pm);
  EXPECT_LE(*s.best.jitter_s, BruteForce(jitter_of, fc, pm, 60, 40));
}

TEST(CpOptimize, ASpurLimitHoldsTheCrossoverAtItsEdge) {
  CpJitterLoop loop = CheckLoop();
  const noise::SearchRange fc{100, 1e5}, pm{54.5, 54.5};
  const noise::JitterSearch free = noise::MinimiseJitter(CpJitterOf(loop), fc, pm);
  // A limit 3 dB below the spur of the free optimum's loop.
  loop.leakage_a = 1e-9;
  const auto spur_at = [&](double f_c) {
    chargepump::SynthesisTargets t = loop.targets;
    t.fc_hz = f_c;
    const chargepump::FactoredImpedance z =
        chargepump::FactorImpedance(chargepump::Synthesize(loop.parts, loop.kind, t).filter);
    return chargepump::LeakageSpurDbc(
        loop.parts.Kvco, 1e-9, chargepump::ImpedanceMagnitude(z, loop.parts.fpfd), loop.parts.fpfd);
  };
  loop.max_spur_dbc = spur_at(free.best.bandwidth_hz) - 3;
  const noise::JitterOf jitter_of = CpJitterOf(loop);
  const noise::JitterSearch s = noise::MinimiseJitter(jitter_of, fc, pm);
  ExpectTrueMinimum(jitter_of, s, fc, pm);
  EXPECT_LT(s.best.bandwidth_hz, free.best.bandwidth_hz);
  EXPECT_LE(spur_at(s.best.bandwidth_hz), *loop.max_spur_dbc);
  EXPECT_FALSE(jitter_of(s.best.bandwidth_hz * 1.01, 54.5));  // the limit binds
  EXPECT_LE(*s.best.jitter_s, BruteForce(jitter_of, fc, pm, 3 * 400, 0));
}

}  // namespace
}  // namespace lokr::cli
