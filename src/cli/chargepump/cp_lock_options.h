#pragma once
// The options of a lock simulation on a charge-pump loop: the jump (--from-hz, --to-hz or
// --jump), the lock band (--tol-hz, --tol-deg), the run (--duration, --samples,
// --event-tol), the pump (--iup, --idn, --reset-delay; the leakage is the loop's
// --leakage), the tuning range (--rails, --v-start) and the divider (--mash). Read into
// the simulation's inputs for a loop made whole.

#include <CLI/CLI.hpp>
#include <string>

#include "cli/chargepump/cp_loop.h"
#include "lock/pump_lock.h"

namespace lokr::cli {

inline constexpr double kDefaultLockTolHz = 1e3;
// The duration, unless given: this many times 1/fc.
inline constexpr double kDefaultLockPeriodsOfFc = 40;

// As typed; empty texts were not given.
struct CpLockTexts {
  std::string from_hz, to_hz, jump_hz, tol_hz, tol_deg, duration, samples, event_tol;
  std::string iup, idn, reset_delay, rails, v_start, mash;
};

void AddCpLockOptions(CLI::App& sub, CpLockTexts& a);

// The simulation's inputs, checked. Throws UsageError naming the option.
lock::PumpLockInputs CpLockInputs(const CpLockTexts& a, const CpLoop& loop);

}  // namespace lokr::cli
