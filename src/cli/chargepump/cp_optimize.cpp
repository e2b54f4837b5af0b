/*
 * Finds the crossover and phase margin that give a charge-pump loop the least integrated jitter.
 * SearchCpOptimum prepares a starting loop and the limits, and CpJitterOf wraps them in a function
 * from crossover and margin to jitter. The minimiser calls that function, which synthesises a
 * filter for each pair and gives no value where the loop is infeasible. The winning pair is then
 * put back into the source and designed again, so the reported loop and jitter come from the
 * ordinary design and noise paths.
 */
#include "cli/chargepump/cp_optimize.h"

#include "chargepump/impedance.h"
#include "chargepump/input_error.h"
#include "chargepump/leakage_spurs.h"
#include "chargepump/loop_noise.h"
#include "cli/chargepump/cp_noise_output.h"
#include "cli/usage_error.h"
#include "cli/value_parser.h"

namespace lokr::cli {

namespace {

// The help of --max-spur names these three harmonics, so the two must change together.
constexpr int kSpurHarmonics = 3;

// The crossovers searched by default: three decades below fpfd/10, where the
// continuous-time model still holds.
constexpr double kDefaultHighestFcOverFpfd = 0.1;
// With fpfd at 10 MHz the default search runs from 1 kHz to 1 MHz.
constexpr double kDefaultLowestFcOverFpfd = 1e-4;

double Number(const std::string& option, const std::string& text, Unit unit) {
  try {
    return ParseDoubleValue(text, unit);
  } catch (const UsageError& e) {
    throw UsageError(option, e.message());
  }
}

// "FROM:TO" in degrees, or one margin; within 0 to 90 deg.
noise::SearchRange MarginRange(const std::string& text) {
  const size_t colon = text.find(':');
  // Without a colon the count is npos and substr takes the whole text, so "55" gives 55 to 55
  // while "50:60" gives 50 to 60.
  const double from = Number("--pm", text.substr(0, colon), Unit::kDegrees);
  const double to =
      colon == std::string::npos ? from : Number("--pm", text.substr(colon + 1), Unit::kDegrees);
  // The ends 0 and 90 are themselves refused, but equal ends pass, as they mean a fixed margin.
  if (!(from > 0) || !(to < 90) || !(to >= from))
    throw UsageError("--pm", "'" + text + "' must be a margin or FROM:TO within 0 to 90 deg");
  return {from, to};
}

// The text of a value typed among the loop's (empty where not typed), taken out of them.
std::string TakeValue(CpLoopOptions& loop, const std::string& key) {
  // The value is erased so that ReadCpSource does not meet a range such as "10k:1M" where it
  // expects one number.
  const auto it = loop.values.find(key);
  if (it == loop.values.end()) return "";
  std::string text = it->second;
  loop.values.erase(it);
  return text;
}

// Whether every spur at k fpfd, k = 1..3, is within the limit.
bool SpursWithin(const CpJitterLoop& loop, const chargepump::Filter& filter) {
  // Factored once, then evaluated at each harmonic.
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

// The loop is captured by value, so the returned function stays valid after the argument is gone.
// An empty result marks a pair the search must not choose.
noise::JitterOf CpJitterOf(const CpJitterLoop& loop) {
  return [loop](double fc_hz, double pm_deg) -> std::optional<double> {
    // Tested before the synthesis, which would be wasted on a margin that is not allowed.
    if (loop.min_pm_deg && pm_deg < *loop.min_pm_deg) return std::nullopt;
    chargepump::SynthesisTargets targets = loop.targets;
    targets.fc_hz = fc_hz;
    targets.pm_deg = pm_deg;
    chargepump::Filter filter;
    try {
      filter = chargepump::Synthesize(loop.parts, loop.kind, targets).filter;
      // The spurs depend on the synthesised filter, so this limit can be checked only here, still
      // ahead of the noise analysis.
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

CpOptimization SearchCpOptimum(const CpLoopOptions& options, const CpNoiseOptions& noise,
                               const CpOptimizeLimits& limits) {
  // A working copy, since TakeValue removes entries; the caller's options stay as typed.
  CpLoopOptions loop_options = options;
  const std::string fc_text = TakeValue(loop_options, "fc_hz");
  const std::string pm_text = TakeValue(loop_options, "pm_deg");
  const CpNoiseRequest request = CpNoiseRequestOf(noise);
  CpSource source = ReadCpSource(loop_options);
  const CpLoop start = MakeCpLoop(source, CpFilterFrom::kSynthesis);
  const double fpfd = start.parts.fpfd;
  // The search sets the crossover, a target of its own: gamma is then 1 unless given, as
  // `cp design --fc` takes it, so that the optimum designs again by its fc and PM.
  chargepump::SynthesisTargets targets = *start.design.targets;
  const auto gamma = options.values.find("gamma");
  const bool gamma_typed = gamma != options.values.end() && !gamma->second.empty();
  // Applies only to a loop given by options. A design from another origin keeps its own gamma, and
  // a typed gamma is kept in either case.
  if (source.origin.kind == CpOrigin::Kind::kOptions && !gamma_typed) {
    targets.gamma = kOwnTargetsGamma;
    if (source.inputs.contains("gamma")) source.inputs["gamma"] = kOwnTargetsGamma;
  }
  // The crossover is a result of the search and no longer an input.
  source.inputs.erase("fc_hz");
  if (pm_text.find(':') != std::string::npos) source.inputs.erase("pm_deg");

  noise::SearchRange fc{kDefaultLowestFcOverFpfd * fpfd, kDefaultHighestFcOverFpfd * fpfd};
  if (!fc_text.empty()) {
    // A single frequency would leave nothing to search, so unlike --pm this option must be a
    // range.
    if (fc_text.find(':') == std::string::npos)
      throw UsageError("--fc", "'" + fc_text + "' must be the range searched, FROM:TO");
    const noise::OffsetRange r = BandOption("--fc", fc_text);
    fc = {r.min_hz, r.max_hz};
  }
  // Without --pm both ends are the starting design's margin, which holds it fixed and searches the
  // crossover alone.
  const noise::SearchRange pm =
      pm_text.empty() ? noise::SearchRange{targets.pm_deg, targets.pm_deg} : MarginRange(pm_text);

  // The two limits are left out here and so start unset, which means no limit. The fc and margin
  // within targets are overwritten for each pair tried.
  CpJitterLoop jitter_loop{
      .parts = start.parts,
      .kind = start.design.kind,
      .targets = targets,
      .reference_hz = ReferenceHz(start),
      .sources = request.sources,
      .band = request.band.value_or(DefaultCpBand(fpfd, noise::kDefaultMinOffsetHz)),
      .leakage_a = start.design.leakage_a,
  };
  if (!limits.min_pm.empty())
    jitter_loop.min_pm_deg = Number("--min-pm", limits.min_pm, Unit::kDegrees);
  if (!limits.max_spur.empty()) {
    if (!start.design.leakage_a)
      throw UsageError("--max-spur", "needs --leakage, the current whose spurs it limits");
    jitter_loop.max_spur_dbc = Number("--max-spur", limits.max_spur, Unit::kRatio);
  }

  noise::JitterSearch search;
  try {
    // Infeasible pairs come back as empty values, so what is caught below is a refused range.
    search = noise::MinimiseJitter(CpJitterOf(jitter_loop), fc, pm);
  } catch (const noise::NoiseInputError& e) {
    if (e.range() == noise::RefusedRange::kBand) throw UsageError("--band", e.reason());
    throw UsageError("--fc", e.what());
  }
  if (!search.best.jitter_s)
    throw UsageError("--fc",
                     "no loop in the range searched meets --min-pm and --max-spur, or "
                     "has positive components: widen the range or ease the limits");

  CpSource best_source = source;
  best_source.design.targets = targets;
  best_source.design.targets->fc_hz = search.best.bandwidth_hz;
  best_source.design.targets->pm_deg = search.best.pm_deg;
  // Clears any component values so that the design rests on the targets found by the search.
  best_source.design.components.reset();
  CpLoop best = MakeCpLoop(best_source, CpFilterFrom::kSynthesis);
  CpNoiseRequest best_request = request;
  // Fixes the band to the one searched over, so the reported jitter is integrated over the same
  // offsets as the samples.
  best_request.band = jitter_loop.band;
  // Only the integrated figures are read, so one point a decade will do. This must come before
  // best is moved into the result.
  const noise::IntegratedNoise at_best =
      RunCpNoise(best, best_request, {.points_per_decade = 1}).integrated;
  return {fc,
          pm,
          std::move(jitter_loop),
          std::move(search),
          std::move(best_source),
          std::move(best),
          at_best};
}

}  // namespace lokr::cli
