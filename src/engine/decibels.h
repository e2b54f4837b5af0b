#pragma once
// A gain ratio in decibels as the Bode plot draws it, 20*LOG(ratio)/LOG(10), in the
// program's long double; the plot screen's rows and the command line's tables take it.

#include "core/checked_math.h"

namespace lokr {

// Raises failure 5 for a ratio that is zero or negative.
Real RatioDecibels(Real ratio);

// The same, stored.
float RatioDb(float ratio);

}  // namespace lokr
