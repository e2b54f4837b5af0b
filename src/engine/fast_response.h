#pragma once
// One Bode point in double arithmetic with error bounds (engine/bounded_double.h): the
// floats the long double model stores, when the bounds can vouch for every one of them.

#include "engine/design_state.h"
#include "engine/fast_terms.h"
#include "engine/frequency_response.h"

namespace lokr::fast {

// The point's results and the fields it sets (PHL, GOL), or false: then nothing is known
// and the long double evaluation decides, failures included. Never raises a failure and
// never writes ds.
struct FastPoint {
  PointResponse r;
  float PHL;
};
bool TryEvaluateFast(const DesignState& ds, const LoopCoefficients& c, const FastTerms& t, float f,
                     float w, int closed_loop_times_n, FastPoint& out);

// AngularFrequency(ds, f), when the bound vouches for its float.
bool TryAngularFrequencyFast(const DesignState& ds, float f, float& w);

// OpenLoopMagnitude(ds, w, fd) with the coefficients of ds, when the bounds vouch for it;
// the caller sets ds.GOL. As TryEvaluateFast, it never raises and never writes ds.
bool TryOpenLoopMagnitudeFast(const DesignState& ds, const LoopCoefficients& c, const FastTerms& t,
                              float w, float fd, float& gol);

// PhaseAtPoint(ds, f, w) when the bounds vouch for its floats; the caller sets ds.PHL.
bool TryPhaseAtPointFast(const DesignState& ds, const FastTerms& t, float f, float w,
                         PhasePoint& out);

}  // namespace lokr::fast
