#include "tolerance/tolerance_analysis.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <exception>
#include <map>
#include <mutex>
#include <thread>

#include "core/checked_math.h"
#include "core/failure.h"

namespace lokr {
namespace {

constexpr int kPartCount = 6;
constexpr int kTrialsPerChunk = 256;

// The parts a trial draws, in drawing order, with their tolerance as a fraction.
struct Part {
  float DesignState::*field;
  double tolerance;
};
using Parts = std::array<Part, kPartCount>;
using Deviations = std::array<double, kPartCount>;

Parts PartsOf(const ToleranceSettings& settings) {
  const double r = settings.r_percent / 100, c = settings.c_percent / 100;
  return {{{&DesignState::R1, r},
           {&DesignState::C1, c},
           {&DesignState::R2, r},
           {&DesignState::C2, c},
           {&DesignState::KV, settings.kv_percent / 100},
           {&DesignState::KD, settings.kd_percent / 100}}};
}

bool ValidPercent(double t) { return std::isfinite(t) && t >= 0 && t < 100; }

void CheckSettings(const ToleranceSettings& settings) {
  const bool valid = ValidPercent(settings.r_percent) && ValidPercent(settings.c_percent) &&
                     ValidPercent(settings.kv_percent) && ValidPercent(settings.kd_percent) &&
                     settings.trials >= 1 && settings.trials <= kMaxTrials &&
                     std::isfinite(settings.pm_limit_deg);
  if (!valid) Fail(error::kIncorrectData);
}

// One outcome: the figures, or the failure number the analysis ended in.
struct Outcome {
  LoopFigures figures{};
  int failure = 0;
};

Outcome Analyze(const DesignState& design, const Parts& parts, const Deviations& deviations) {
  DesignState ds = design;
  Outcome outcome;
  try {
    for (int k = 0; k < kPartCount; ++k) {
      const Part& p = parts[k];
      ds.*p.field = Store(Real{design.*p.field} * (1 + Real{p.tolerance} * deviations[k]));
    }
    outcome.figures = AnalyzeLoopFigures(ds);
  } catch (const Failure& f) {
    outcome.failure = f.number();
  }
  return outcome;
}

Outcome RunTrial(const DesignState& design, const Parts& parts, const ToleranceSettings& settings,
                 int trial) {
  TrialRandom random(settings.seed, static_cast<std::uint64_t>(trial));
  Deviations deviations;
  // Every part draws, with a tolerance or without, so a part's draws stay the same when
  // another part's tolerance changes.
  for (double& d : deviations) d = DrawDeviation(random, settings.spread);
  return Analyze(design, parts, deviations);
}

std::vector<Outcome> RunTrials(const DesignState& design, const Parts& parts,
                               const ToleranceSettings& settings, const std::stop_token& stop) {
  std::vector<Outcome> outcomes(static_cast<std::size_t>(settings.trials));
  const int chunks = (settings.trials + kTrialsPerChunk - 1) / kTrialsPerChunk;
  unsigned threads = settings.threads ? settings.threads : std::thread::hardware_concurrency();
  threads = std::clamp(threads, 1u, static_cast<unsigned>(chunks));
  std::atomic<int> next_chunk{0};
  std::atomic<bool> stopped{false};
  std::exception_ptr fault;
  std::mutex fault_mutex;
  // Each outcome goes to its trial's slot: which thread ran a trial changes nothing.
  auto work = [&] {
    try {
      for (int chunk; (chunk = next_chunk.fetch_add(1)) < chunks;) {
        const int end = std::min(settings.trials, (chunk + 1) * kTrialsPerChunk);
        for (int i = chunk * kTrialsPerChunk; i < end; ++i) {
          if (stop.stop_requested()) {
            next_chunk.store(chunks);
            stopped.store(true);
            return;
          }
          outcomes[static_cast<std::size_t>(i)] = RunTrial(design, parts, settings, i);
        }
      }
    } catch (...) {
      // Not a numbered failure (those are outcomes): stop every thread, raise it once.
      next_chunk.store(chunks);
      const std::lock_guard lock(fault_mutex);
      if (!fault) fault = std::current_exception();
    }
  };
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
  if (fault) std::rethrow_exception(fault);
  if (stopped.load()) throw ToleranceStopped{};
  return outcomes;
}

void SummarizeTrials(const std::vector<Outcome>& outcomes, const ToleranceSettings& settings,
                     ToleranceResult& result) {
  std::map<int, int> failures;
  for (const Outcome& o : outcomes) {
    if (o.failure) {
      ++failures[o.failure];
    } else if (o.figures[Index(Figure::kPhaseMargin)] < settings.pm_limit_deg) {
      ++result.pm_below_limit;
    }
  }
  result.trials = static_cast<int>(outcomes.size());
  for (const auto& [number, count] : failures) {
    result.failures.push_back({number, count});
    result.failed += count;
  }
  // One figure at a time: a single copy of the values beside the outcomes.
  std::vector<float> values;
  values.reserve(outcomes.size() - static_cast<std::size_t>(result.failed));
  for (int k = 0; k < kFigureCount; ++k) {
    values.clear();
    for (const Outcome& o : outcomes)
      if (!o.failure) values.push_back(o.figures[k]);
    result.stats[k] = SummarizeFigure(values);
  }
  result.pm_below_share = static_cast<double>(result.pm_below_limit) / result.trials;
  result.failure_share = static_cast<double>(result.failed) / result.trials;
}

// Every part with a tolerance at either end: 2^n corners.
void RunCorners(const DesignState& design, const Parts& parts, ToleranceResult& result) {
  std::vector<int> spread_parts;
  for (int k = 0; k < kPartCount; ++k)
    if (parts[k].tolerance > 0) spread_parts.push_back(k);
  result.corners = 1 << spread_parts.size();
  for (int corner = 0; corner < result.corners; ++corner) {
    Deviations deviations{};
    for (std::size_t b = 0; b < spread_parts.size(); ++b)
      deviations[spread_parts[b]] = (corner >> b) & 1 ? 1.0 : -1.0;
    const Outcome o = Analyze(design, parts, deviations);
    if (o.failure) {
      ++result.corners_failed;
      continue;
    }
    for (int k = 0; k < kFigureCount; ++k) {
      CornerRange& range = result.corner_ranges[k];
      const double v = o.figures[k];
      range.min = range.count ? std::min(range.min, v) : v;
      range.max = range.count ? std::max(range.max, v) : v;
      ++range.count;
    }
  }
  for (int k = 0; k < kFigureCount; ++k) {
    CornerRange& range = result.corner_ranges[k];
    if (!range.count) continue;
    const FigureStats& s = result.stats[k];
    const double nominal = result.nominal[k];
    range.peaks_inside = nominal < range.min || nominal > range.max ||
                         (s.count && (s.min < range.min || s.max > range.max));
  }
}

}  // namespace

std::optional<double> ParsePercent(std::string_view text) {
  if (!text.empty() && text.back() == '%') text.remove_suffix(1);
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (!ValidPercent(value)) return std::nullopt;
  return value;
}

ToleranceResult RunToleranceAnalysis(const DesignState& design, const ToleranceSettings& settings,
                                     std::stop_token stop) {
  CheckSettings(settings);
  const Parts parts = PartsOf(settings);
  ToleranceResult result;
  DesignState nominal = design;
  result.nominal = AnalyzeLoopFigures(nominal);
  SummarizeTrials(RunTrials(design, parts, settings, stop), settings, result);
  RunCorners(design, parts, result);
  return result;
}

}  // namespace lokr
