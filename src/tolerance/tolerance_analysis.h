#pragma once
// Tolerance analysis: random trials of a loop with its parts spread over their
// tolerances, the worst-case corners of the tolerance box, and their statistics. Any
// loop family runs it through the seam of loop/figure_evaluator.h.
//
//   ToleranceSettings settings;
//   settings.r_percent = 1; settings.c_percent = 5; settings.kv_percent = 20;
//   const ActiveLoopFigures loop(ds);
//   ToleranceResult result = RunToleranceAnalysis(loop.Parts(), loop, settings);

#include <cstdint>
#include <optional>
#include <span>
#include <stop_token>
#include <string_view>
#include <vector>

#include "loop/figure_evaluator.h"
#include "loop/part.h"
#include "tolerance/figure_stats.h"
#include "tolerance/trial_random.h"

namespace lokr {

inline constexpr int kDefaultTrials = 10000;
// Every trial's figures are kept until the 1 % and 99 % points are found (8 bytes a
// figure and 4 for the outcome).
inline constexpr int kMaxTrials = 1000000;

struct ToleranceSettings {
  // Tolerances in percent, 0 <= t < 100, a kind of part each: resistors (R), capacitors
  // (C), the VCO's gain (KV) and the detector's (KD).
  double r_percent = 0, c_percent = 0, kv_percent = 0, kd_percent = 0;
  int trials = kDefaultTrials;  // 1 .. kMaxTrials
  std::uint64_t seed = 1;
  Spread spread = Spread::kUniform;
  double pm_limit_deg = 30;
  unsigned threads = 0;  // 0: one a core; the results do not depend on it
};

// The tolerance of a kind of part, in percent.
double TolerancePercent(const ToleranceSettings& settings, loop::PartKind kind);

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

// Every vector has a place a figure, in the evaluator's order.
struct ToleranceResult {
  std::vector<loop::FigureInfo> figures;  // the evaluator's
  std::vector<double> nominal;            // the loop's own figures (every part at its value)
  int trials = 0;
  int failed = 0;                      // trials that ended in a numbered failure
  std::vector<FailureCount> failures;  // by number, ascending
  std::vector<FigureStats> stats;      // over the trials that did not fail
  int corners = 0;                     // 2^n, n the parts with a tolerance
  int corners_failed = 0;
  std::vector<CornerRange> corner_ranges;
  // Trials with a phase margin (the figure of that role) below settings.pm_limit_deg.
  int pm_below_limit = 0;
  // Shares of all trials, 0 .. 1.
  double pm_below_share = 0;
  double failure_share = 0;
};

// Thrown by RunToleranceAnalysis when it was asked to stop before it finished.
struct ToleranceStopped {};

// Runs the trials on settings.threads threads. Trial i draws a deviation for every part,
// in the order of `parts` (the evaluator's), from TrialRandom(seed, i), and the evaluator
// gives its figures with each part at value * (1 + tolerance of its kind * deviation); a
// numbered failure is counted, not raised, and a figure given as NaN (one that trial's loop
// does not have) is left out of that figure's statistics and corners, whose counts say how
// many gave it. A settings outside its ranges raises failure
// 2, as do a part list that is not the evaluator's length and more than 16 parts with a
// tolerance (2^n corners); a failure of the loop's own evaluation is raised. Every thread looks at
// `stop` before each trial: once it is requested no trial begins, and the analysis throws
// ToleranceStopped (a million trials take seconds even on many cores).
ToleranceResult RunToleranceAnalysis(std::span<const loop::Part> parts,
                                     const loop::FigureEvaluator& evaluator,
                                     const ToleranceSettings& settings, std::stop_token stop = {});

}  // namespace lokr
