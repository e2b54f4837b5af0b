#pragma once
// The Bode sweep: 500 points, 120 a decade, from 10^(D-3) Hz, each evaluated by the loop
// model; a point whose open-loop gain lies within 2 % of unity becomes the design's FO
// and PMFO (the last such point wins). The plot screen draws it; the command line and the
// pictures read it. Both see the same floats.

#include <functional>

#include "engine/design_state.h"
#include "engine/frequency_response.h"

namespace lokr {

inline constexpr int kBodeSweepPoints = 500;
inline constexpr int kBodePointsPerDecade = 120;

// The start decade D of the sweep for a loop bandwidth: the number of decimal digits of
// INT(bwt) for bwt >= 1, and 1 below that. The sweep runs from 10^(D-3) Hz.
float StartDecadeFor(float bwt);

// f(i) = 10^(D-3) * 10^(i/120), i = 1 .. 500, the two powers formed separately.
float BodeSweepFrequency(float decade, int i);
// 2*PI*f, stored.
float AngularFrequency(const DesignState& ds, float f);

// The unity-gain window of the sweep: 0.98 < GOL < 1.02.
bool IsUnityGainPoint(const PointResponse& r);

struct BodePoint {
  int i;    // 1 .. 500
  float f;  // Hz
  float w;  // rad/s
  PointResponse r;
};

// How the points are evaluated: kFast as EvaluateAtPoint (double where proven exact),
// kReference as EvaluateAtPointReference (long double throughout). Both give the same
// floats, fields and failures; kReference is there to check and to measure kFast.
enum class SweepPath { kFast, kReference };

// Sweeps the 500 points of the decade, setting FO and PMFO at every unity-gain point;
// `each` (may be empty) sees every point after FO and PMFO are set for it. The analysis
// of the design runs where the first point is evaluated (see SweepModel); a failure is
// raised at the point where it happens.
void SweepBode(DesignState& ds, float decade, int closed_loop_times_n,
               const std::function<void(const BodePoint&)>& each,
               SweepPath path = SweepPath::kFast);

}  // namespace lokr
