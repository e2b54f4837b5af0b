#pragma once
// A gain ratio in decibels as the Bode plot draws it, 20*LOG(ratio)/LOG(10), in the
// program's long double; the plot screen's rows and the command line's tables take it.

#include "core/checked_math.h"

namespace lokr {

// Raises failure 5 for a ratio that is zero or negative.
Real RatioDecibels(Real ratio);

// The same, stored: from double arithmetic where its error bound proves the float
// (engine/bounded_double.h), else from RatioDecibels, failures included.
float RatioDb(float ratio);

// RatioDb's double path alone: false, with db unspecified, where it proves nothing; always
// so for a ratio that is not positive and finite. Never raises.
bool TryRatioDbFast(float ratio, float& db);

}  // namespace lokr
