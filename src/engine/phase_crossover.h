#pragma once
// The phase-crossover walk of the high-gain-margin search: hop up by 3 while the phase
// margin is positive, down by halves while it is negative, until the phase lands within
// 0.001 rad of the crossover. It can be taken a slice at a time (Advance, the steps the
// double decides) and then to its end (Finish); the slices and Finish take the same steps,
// in the same order, as Finish alone.
//
// A tolerance run walks thousands of times, a few hundred steps each, and the steps wait
// on one another: between sides already found the walk goes by whole ups at a time, each
// with its halvings counted from the floats' bit patterns, instead of step by step.

#include "engine/design_state.h"

namespace lokr {

// Past this many phase values the search raises failure 5.
inline constexpr int kHighGainMarginMaxSteps = 10000;

class PhaseCrossoverWalk {
 public:
  // From BW, with the loop's T2, T3, BV, N, FR and PI as they are now (copied). Raises
  // nothing: what may fail is left to Finish.
  explicit PhaseCrossoverWalk(const DesignState& ds, int max_steps = kHighGainMarginMaxSteps);

  // Up to `steps` more steps, each decided in double or by a side already found; stops
  // before a step that needs the long double formula, that would raise, or that ends the
  // walk's bound. Never raises.
  void Advance(int steps);

  // The crossover in Hz: the walk taken to its end, in long double where the double
  // bound cannot decide. Raises what the search raises, as if no step had been taken
  // before: a zero FR*N's division, failure 5 past the bound, an overflow of f.
  float Finish();

  // The steps taken so far.
  int steps() const { return steps_; }

 private:
  enum class Side { kNone, kInside, kAbove, kBelow };
  struct Terms {
    bool usable;              // BV = 0: the long double formula raises its failure
    double lead_t2, lead_t3;  // 2 T2 PI, 2 T3 PI
    double inverse_bv, divider;
  };
  // The floats over which the phase values fall with f; empty where that is not shown.
  struct FallingRange {
    float low, high;
    bool Holds(float f) const { return f >= low && f <= high; }
  };

  static Terms TermsOf(const DesignState& ds);
  static FallingRange FallingRangeOf(const DesignState& ds);
  static Side ClassifyFast(const Terms& t, float f);
  Side KnownSide(float f) const;
  void RunAbove(float& f, int& taken, int last, float above_up_to, float below_from) const;
  void Record(float f, Side side);

  float t2_, t3_, bv_, n_, fr_;
  double pi_;
  Terms terms_;
  FallingRange falling_;
  int max_steps_;
  int steps_ = 0;
  float f_;
  Side where_ = Side::kNone;  // kNone: f not yet classified (the first step keeps f)
  // Sides found within the falling range: every float up to above_up_to_ lies above the
  // window, every float from below_from_ below it.
  float above_up_to_, below_from_;
};

}  // namespace lokr
