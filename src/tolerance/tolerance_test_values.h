#pragma once
// The tolerance entry screen's test values (F1): the run the command line makes of the
// options left out, and the one the tests and benchmarks take.

#include "tolerance/tolerance_analysis.h"

namespace lokr {

inline constexpr ToleranceSettings kToleranceTestValues{
    .r_percent = 1,
    .c_percent = 5,
    .kv_percent = 20,
    .kd_percent = 0,
    .trials = kDefaultTrials,
    .seed = 1,
    .spread = Spread::kUniform,
    .pm_limit_deg = 30,
    .threads = 0,
};

}  // namespace lokr
