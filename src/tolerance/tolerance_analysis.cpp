#include "tolerance/tolerance_analysis.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "core/failure.h"

namespace lokr {
namespace {

constexpr int kTrialsPerChunk = 256;
// The corners are 2^n evaluations, n the parts with a tolerance.
constexpr std::size_t kMostSpreadParts = 16;

bool ValidPercent(double t) { return std::isfinite(t) && t >= 0 && t < 100; }

void CheckSettings(const ToleranceSettings& settings) {
  const bool valid = ValidPercent(settings.r_percent) && ValidPercent(settings.c_percent) &&
                     ValidPercent(settings.kv_percent) && ValidPercent(settings.kd_percent) &&
                     settings.trials >= 1 && settings.trials <= kMaxTrials &&
                     std::isfinite(settings.pm_limit_deg);
  if (!valid) Fail(error::kIncorrectData);
}

// Each part's change before its deviation is drawn: its value and its tolerance as a
// fraction.
std::vector<loop::PartChange> ChangesOf(std::span<const loop::Part> parts,
                                        const ToleranceSettings& settings) {
  std::vector<loop::PartChange> changes;
  changes.reserve(parts.size());
  for (const loop::Part& p : parts)
    changes.push_back({p.value, TolerancePercent(settings, p.kind) / 100, 0});
  return changes;
}

// The parts with a tolerance, whose corners are run.
std::vector<std::size_t> SpreadParts(const std::vector<loop::PartChange>& changes) {
  std::vector<std::size_t> spread;
  for (std::size_t k = 0; k < changes.size(); ++k)
    if (changes[k].tolerance > 0) spread.push_back(k);
  return spread;
}

// The settings' thread count, one a core for 0.
unsigned ThreadsFor(const ToleranceSettings& settings) {
  const unsigned threads =
      settings.threads ? settings.threads : std::thread::hardware_concurrency();
  return std::max(threads, 1u);
}

// job(0) .. job(count - 1) on up to `threads` threads, this one among them; a job's
// exception is raised here once all have ended.
template <typename Job>
void ForEachOnThreads(std::size_t count, unsigned threads, const Job& job) {
  std::atomic<std::size_t> next{0};
  std::exception_ptr fault;
  std::mutex fault_mutex;
  auto work = [&] {
    try {
      for (std::size_t k; (k = next.fetch_add(1)) < count;) job(k);
    } catch (...) {
      next.store(count);
      const std::lock_guard lock(fault_mutex);
      if (!fault) fault = std::current_exception();
    }
  };
  std::vector<std::thread> pool;
  for (std::size_t t = 1; t < std::min<std::size_t>(threads, count); ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
  if (fault) std::rethrow_exception(fault);
}

// The trials' outcomes, a row of figures each, and the failure number the evaluation
// ended in (0: none).
// The figures are set to zero by the thread that runs the trials, a chunk at a time: a
// million trials' rows are too many to clear before the threads start.
struct Outcomes {
  Outcomes(std::size_t count, std::size_t trials)
      : figure_count(count), figures(new double[trials * count]), failures(trials) {}

  std::size_t figure_count;
  std::unique_ptr<double[]> figures;
  std::vector<int> failures;

  std::span<double> Rows(std::size_t first, std::size_t end) {
    return {figures.get() + first * figure_count, (end - first) * figure_count};
  }
  std::span<double> Row(std::size_t trial) { return Rows(trial, trial + 1); }
  double At(std::size_t trial, std::size_t k) const { return figures[trial * figure_count + k]; }
};

void RunTrial(const loop::FigureEvaluator& evaluator, const ToleranceSettings& settings, int trial,
              std::vector<loop::PartChange>& changes, Outcomes& outcomes) {
  TrialRandom random(settings.seed, static_cast<std::uint64_t>(trial));
  // Every part draws, with a tolerance or without, so a part's draws stay the same when
  // another part's tolerance changes.
  for (loop::PartChange& c : changes) c.deviation = DrawDeviation(random, settings.spread);
  const auto i = static_cast<std::size_t>(trial);
  outcomes.failures[i] = evaluator.Evaluate(changes, outcomes.Row(i));
}

Outcomes RunTrials(const loop::FigureEvaluator& evaluator,
                   const std::vector<loop::PartChange>& changes, const ToleranceSettings& settings,
                   const std::stop_token& stop) {
  const auto trials = static_cast<std::size_t>(settings.trials);
  const std::size_t count = evaluator.Figures().size();
  Outcomes outcomes(count, trials);
  const int chunks = (settings.trials + kTrialsPerChunk - 1) / kTrialsPerChunk;
  const unsigned threads = std::min(ThreadsFor(settings), static_cast<unsigned>(chunks));
  std::atomic<int> next_chunk{0};
  std::atomic<bool> stopped{false};
  std::exception_ptr fault;
  std::mutex fault_mutex;
  // Each outcome goes to its trial's row: which thread ran a trial changes nothing.
  auto work = [&] {
    try {
      std::vector<loop::PartChange> own = changes;  // a thread's deviations
      for (int chunk; (chunk = next_chunk.fetch_add(1)) < chunks;) {
        const int end = std::min(settings.trials, (chunk + 1) * kTrialsPerChunk);
        const std::span<double> rows = outcomes.Rows(
            static_cast<std::size_t>(chunk) * kTrialsPerChunk, static_cast<std::size_t>(end));
        std::fill(rows.begin(), rows.end(), 0.0);
        for (int i = chunk * kTrialsPerChunk; i < end; ++i) {
          if (stop.stop_requested()) {
            next_chunk.store(chunks);
            stopped.store(true);
            return;
          }
          RunTrial(evaluator, settings, i, own, outcomes);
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

void SummarizeTrials(const Outcomes& outcomes, const ToleranceSettings& settings,
                     ToleranceResult& result) {
  const std::size_t trials = outcomes.failures.size();
  const int pm = loop::FigureIndex(result.figures, loop::FigureRole::kPhaseMargin);
  std::map<int, int> failures;
  for (std::size_t i = 0; i < trials; ++i) {
    if (outcomes.failures[i]) {
      ++failures[outcomes.failures[i]];
    } else if (pm >= 0 && outcomes.At(i, static_cast<std::size_t>(pm)) < settings.pm_limit_deg) {
      ++result.pm_below_limit;
    }
  }
  result.trials = static_cast<int>(trials);
  for (const auto& [number, count] : failures) {
    result.failures.push_back({number, count});
    result.failed += count;
  }
  // The figures on threads of their own, each with one copy of its values beside the
  // outcomes: sorting a million values is long beside the trials run on every core.
  const std::size_t kept = trials - static_cast<std::size_t>(result.failed);
  ForEachOnThreads(outcomes.figure_count, ThreadsFor(settings), [&](std::size_t k) {
    std::vector<double> values;
    values.reserve(kept);
    for (std::size_t i = 0; i < trials; ++i)
      if (!outcomes.failures[i] && !std::isnan(outcomes.At(i, k)))
        values.push_back(outcomes.At(i, k));
    result.stats[k] = SummarizeFigure(values);
  });
  result.pm_below_share = static_cast<double>(result.pm_below_limit) / result.trials;
  result.failure_share = static_cast<double>(result.failed) / result.trials;
}

// Every part with a tolerance at either end: 2^n corners.
void RunCorners(const loop::FigureEvaluator& evaluator, std::vector<loop::PartChange> changes,
                ToleranceResult& result) {
  const std::vector<std::size_t> spread_parts = SpreadParts(changes);
  result.corners = 1 << spread_parts.size();
  std::vector<double> figures(result.figures.size());
  for (int corner = 0; corner < result.corners; ++corner) {
    for (std::size_t b = 0; b < spread_parts.size(); ++b)
      changes[spread_parts[b]].deviation = (corner >> b) & 1 ? 1.0 : -1.0;
    if (evaluator.Evaluate(changes, figures) != 0) {
      ++result.corners_failed;
      continue;
    }
    for (std::size_t k = 0; k < figures.size(); ++k) {
      CornerRange& range = result.corner_ranges[k];
      const double v = figures[k];
      if (std::isnan(v)) continue;  // a figure this corner's loop does not have
      range.min = range.count ? std::min(range.min, v) : v;
      range.max = range.count ? std::max(range.max, v) : v;
      ++range.count;
    }
  }
  for (std::size_t k = 0; k < figures.size(); ++k) {
    CornerRange& range = result.corner_ranges[k];
    if (!range.count) continue;
    const FigureStats& s = result.stats[k];
    const double nominal = result.nominal[k];
    range.peaks_inside = nominal < range.min || nominal > range.max ||
                         (s.count && (s.min < range.min || s.max > range.max));
  }
}

}  // namespace

double TolerancePercent(const ToleranceSettings& settings, loop::PartKind kind) {
  switch (kind) {
    case loop::PartKind::kResistor:
      return settings.r_percent;
    case loop::PartKind::kCapacitor:
      return settings.c_percent;
    case loop::PartKind::kVcoGain:
      return settings.kv_percent;
    case loop::PartKind::kDetectorGain:
      return settings.kd_percent;
  }
  return 0;
}

std::optional<double> ParsePercent(std::string_view text) {
  if (!text.empty() && text.back() == '%') text.remove_suffix(1);
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (!ValidPercent(value)) return std::nullopt;
  return value;
}

ToleranceResult RunToleranceAnalysis(std::span<const loop::Part> parts,
                                     const loop::FigureEvaluator& evaluator,
                                     const ToleranceSettings& settings, std::stop_token stop) {
  CheckSettings(settings);
  if (parts.size() != evaluator.Parts().size()) Fail(error::kIncorrectData);
  const std::vector<loop::PartChange> changes = ChangesOf(parts, settings);
  if (SpreadParts(changes).size() > kMostSpreadParts) Fail(error::kIncorrectData);
  ToleranceResult result;
  const std::span<const loop::FigureInfo> figures = evaluator.Figures();
  result.figures.assign(figures.begin(), figures.end());
  result.nominal.resize(figures.size());
  result.stats.resize(figures.size());
  result.corner_ranges.resize(figures.size());
  if (const int failure = evaluator.Evaluate({}, result.nominal)) Fail(failure);
  SummarizeTrials(RunTrials(evaluator, changes, settings, stop), settings, result);
  RunCorners(evaluator, changes, result);
  return result;
}

}  // namespace lokr
