#pragma once
// A charge-pump loop's filter as an ngspice deck, so its transimpedance can be checked in
// a circuit simulator: the filter alone, 1 A AC into the pump node `cp`, the VCO input
// `out`, an AC analysis that prints vdb(out) and vp(out) (degrees) when run as
// `ngspice -b deck.cir`. v(out) is the Z(f) of the analysis: |v(out)| in ohms and its
// phase, -90 deg far below every corner. The active forms' op-amp is a voltage-controlled
// source of gain 1e9; their pump draws the current from `cp` (the op-amp inverts, and the
// loop takes the inversion by the pump's sense), so v(out) is Z there too. A comment block
// lists the loop, the targets and the figures.

#include <optional>
#include <string>

#include "chargepump/analysis.h"
#include "chargepump/filter.h"
#include "chargepump/loop_parts.h"
#include "chargepump/synthesis.h"

namespace lokr {

struct ChargePumpDeckLoop {
  chargepump::LoopParts parts;
  // The reference and its divider where fpfd is fref / R.
  std::optional<double> fref_hz, r;
  // What the filter was synthesised for, if it was.
  std::optional<chargepump::SynthesisTargets> targets;
  chargepump::Filter filter;
  chargepump::Analysis analysis;  // its figures, for the comment block
};

struct ChargePumpDeckOptions {
  // Names the loop on the title line and in the comments; control characters are written
  // as blanks.
  std::string title;
  double from_hz = 0, to_hz = 0;  // the AC analysis, log-spaced
  int points_per_decade = 50;
};

// The shunt from the pump node to ground that gives it a DC path for ngspice's operating
// point, far above |Z| at any frequency a loop is swept over.
inline constexpr double kPumpNodeShuntOhm = 1e15;
// The op-amp's gain in the active forms.
inline constexpr double kOpAmpGain = 1e9;

// Throws chargepump::InputError for a filter that is not one (CheckFilter), and
// std::invalid_argument for a range that is not a positive rising one with at least one
// point a decade.
std::string ChargePumpDeck(const ChargePumpDeckLoop& loop, const ChargePumpDeckOptions& options);

}  // namespace lokr
