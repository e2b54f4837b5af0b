#pragma once
// The frequency-independent terms of the fast Bode point (engine/fast_response.h).

#include "engine/design_state.h"

namespace lokr::fast {

// Formed once a sweep. Where the design lies outside what the fast path covers, `usable`
// is false and every point is evaluated in long double.
struct FastTerms {
  bool usable = false;
  double ko_ka = 0;  // KO*KA, exact
  double fr_n = 0;   // FR*N, exact
  // Reciprocals, rounded once: the points multiply by them instead of dividing.
  double inv_fr_n = 0, inv_bv = 0;
};
FastTerms PrepareFastTerms(const DesignState& ds);

}  // namespace lokr::fast
