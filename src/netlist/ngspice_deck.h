#pragma once
// The loop filter as an ngspice deck, so the design can be checked in a circuit
// simulator: R1, C1, R2, C2 around a single-pole op-amp (DC gain KO, pole BO), driven
// from a 1 V AC detector source, with an AC analysis that prints vdb(out) and vp(out)
// (degrees) when run as `ngspice -b deck.cir`. |v(out)| is the filter response of the
// Bode sweep (FLT), so the deck also carries KA and the VCO modulation pole BV ahead of
// R1; v(out)/v(in) is the op-amp stage alone.

#include <optional>
#include <string>

#include "engine/bode_sweep.h"
#include "engine/design_state.h"

namespace lokr {

struct NetlistOptions {
  // Names the design on the deck's title line and in its comment block; control
  // characters are written as blanks, so the title cannot add lines to the deck.
  std::string title;
  // The AC analysis, log-spaced. Unset ends take the Bode sweep's range: from 10^(D-3) Hz
  // (D = StartDecadeFor(BWT)) to its 500th point.
  std::optional<double> from_hz, to_hz;
  int points_per_decade = kBodePointsPerDecade;
};

// The deck for the design's components and loop parts as they stand (figures in the
// comment block as the caller's analysis left them). Throws std::invalid_argument when
// a component, KA, KO, BO or BV is not a positive number, or the range is not a positive
// rising one with at least one point a decade; a failure of the engine's model
// coefficients is raised as it is.
std::string NgspiceDeck(const DesignState& ds, const NetlistOptions& options);

}  // namespace lokr
