#include "cli/chargepump/cp_optimize.h"

#include "chargepump/impedance.h"
#include "chargepump/input_error.h"
#include "chargepump/leakage_spurs.h"
#include "chargepump/loop_noise.h"

namespace lokr::cli {

namespace {

constexpr int kSpurHarmonics = 3;

// Whether every spur at k fpfd, k = 1..3, is within the limit.
bool SpursWithin(const CpJitterLoop& loop, const chargepump::Filter& filter) {
  const chargepump::FactoredImpedance z = chargepump::FactorImpedance(filter);
  for (int k = 1; k <= kSpurHarmonics; ++k) {
    const double f = k * loop.parts.fpfd;
    if (chargepump::LeakageSpurDbc(loop.parts.Kvco, *loop.leakage_a,
                                   chargepump::ImpedanceMagnitude(z, f), f) > *loop.max_spur_dbc)
      return false;
  }
  return true;
}

}  // namespace

noise::JitterOf CpJitterOf(const CpJitterLoop& loop) {
  return [loop](double fc_hz, double pm_deg) -> std::optional<double> {
    if (loop.min_pm_deg && pm_deg < *loop.min_pm_deg) return std::nullopt;
    chargepump::SynthesisTargets targets = loop.targets;
    targets.fc_hz = fc_hz;
    targets.pm_deg = pm_deg;
    chargepump::Filter filter;
    try {
      filter = chargepump::Synthesize(loop.parts, loop.kind, targets).filter;
      if (loop.max_spur_dbc && loop.leakage_a && !SpursWithin(loop, filter)) return std::nullopt;
      noise::PhaseNoiseInputs in;
      in.sources = loop.sources;
      in.grid = loop.band;  // the curves are not wanted: their fewest points
      in.points_per_decade = 1;
      in.band = loop.band;
      return noise::AnalyzePhaseNoise(
                 chargepump::ChargePumpNoise(loop.parts, filter, loop.reference_hz), in)
          .integrated.jitter_s_rms;
    } catch (const chargepump::InputError&) {
      return std::nullopt;  // no positive components for these targets
    }
  };
}

}  // namespace lokr::cli
