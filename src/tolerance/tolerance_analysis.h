#pragma once
// Tolerance analysis: random trials of the design with its parts spread over their
// tolerances, the worst-case corners of the tolerance box, and their statistics.
//
//   ToleranceSettings settings;
//   settings.r_percent = 1; settings.c_percent = 5; settings.kv_percent = 20;
//   ToleranceResult result = RunToleranceAnalysis(ds, settings);

#include <array>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string_view>
#include <vector>

#include "engine/design_state.h"
#include "tolerance/figure_stats.h"
#include "tolerance/loop_figures.h"
#include "tolerance/trial_random.h"

namespace lokr {

inline constexpr int kDefaultTrials = 10000;
// Every trial's figures are kept until the 1 % and 99 % points are found (28 bytes each).
inline constexpr int kMaxTrials = 1000000;

struct ToleranceSettings {
  // Tolerances in percent, 0 <= t < 100: R for R1 and R2, C for C1 and C2, KV, KD.
  double r_percent = 0, c_percent = 0, kv_percent = 0, kd_percent = 0;
  int trials = kDefaultTrials;  // 1 .. kMaxTrials
  std::uint64_t seed = 1;
  Spread spread = Spread::kUniform;
  double pm_limit_deg = 30;
  unsigned threads = 0;  // 0: one a core; the results do not depend on it
};

// A tolerance as typed: "1%" or a bare "1" both mean one percent. Nothing for any other
// text, a value outside 0 <= t < 100 among them.
std::optional<double> ParsePercent(std::string_view text);

struct FailureCount {
  int number;  // the numbered failure
  int count;
};

// The range of a figure over the corners that gave it. The corners need not bound a
// figure that peaks inside the box (the phase margin is the usual one): `peaks_inside`
// says a trial or the design itself went beyond them.
struct CornerRange {
  int count = 0;  // corners that gave the figure; min and max are 0 when none did
  double min = 0, max = 0;
  bool peaks_inside = false;
};

struct ToleranceResult {
  LoopFigures nominal{};  // the design's own figures (every part at its value)
  int trials = 0;
  int failed = 0;                               // trials that ended in a numbered failure
  std::vector<FailureCount> failures;           // by number, ascending
  std::array<FigureStats, kFigureCount> stats;  // over the trials that did not fail
  int corners = 0;                              // 2^n, n the parts with a tolerance
  int corners_failed = 0;
  std::array<CornerRange, kFigureCount> corner_ranges;
  int pm_below_limit = 0;  // trials with a phase margin below settings.pm_limit_deg
  // Shares of all trials, 0 .. 1.
  double pm_below_share = 0;
  double failure_share = 0;
};

// Thrown by RunToleranceAnalysis when it was asked to stop before it finished.
struct ToleranceStopped {};

// Runs the trials on settings.threads threads. Trial i draws R1, C1, R2, C2, KV and KD, in this
// order, from TrialRandom(seed, i) and is analysed by AnalyzeLoopFigures on its own copy
// of the design; a numbered failure is counted, not raised. A settings outside its ranges
// raises failure 2; a failure of the design's own analysis is raised. Every thread looks
// at `stop` before each trial: once it is requested no trial begins, and the analysis
// throws ToleranceStopped (a million trials take seconds even on many cores).
ToleranceResult RunToleranceAnalysis(const DesignState& design, const ToleranceSettings& settings,
                                     std::stop_token stop = {});

}  // namespace lokr
