#pragma once
// How a frequency jump is made at t = 0. The loop runs in lock at `from_hz` before it; a
// jump that is a whole number of comparison periods' worth (to - from a multiple of fpfd)
// changes the divider's ratio (a channel change), any other moves the reference so that
// N fpfd is the new frequency. A fractional divider (a MASH) changes its ratio for any
// jump. The start's ratio is from_hz / fpfd where that is whole (or fractional with a
// MASH), else the loop's own N with the reference moved to from_hz / N.

namespace lokr::lock {

struct JumpPlan {
  double n_from = 0, fpfd_from = 0;  // before t = 0
  double n_to = 0, fpfd_to = 0;      // from t = 0
  bool channel_change = false;       // N changed, the reference kept
};

// n and fpfd_hz: the loop's own; fractional: the divider takes any ratio.
JumpPlan PlanJump(double n, double fpfd_hz, double from_hz, double to_hz, bool fractional);

// Whether x is a whole number to a part in 1e12 of its size.
bool IsWhole(double x);

}  // namespace lokr::lock
