#pragma once
// The options of a lock simulation on a charge-pump loop: the jump (--from-hz, --to-hz or
// --jump), the lock band (--tol-hz, --tol-deg), the run (--duration, --samples,
// --event-tol), the pump (--iup, --idn, --reset-delay; the leakage is the loop's
// --leakage), the tuning range (--rails, --v-start) and the divider (--mash). Read into
// the simulation's inputs for a loop made whole.

#include <CLI/CLI.hpp>
#include <string>

#include "cli/chargepump/cp_loop.h"
#include "engine/design_state.h"
#include "lock/active_lock.h"
#include "lock/lock_defaults.h"
#include "lock/pump_lock.h"

namespace lokr::cli {

using lock::kDefaultLockPeriodsOfFc;
using lock::kDefaultLockTolHz;

// As typed; empty texts were not given.
struct CpLockTexts {
  std::string from_hz, to_hz, jump_hz, tol_hz, tol_deg, duration, samples, event_tol;
  std::string iup, idn, reset_delay, rails, v_start, mash;
};

// The options of either loop's run: the jump, the band, the duration, the samples and the
// event tolerance.
void AddLockRunOptions(CLI::App& sub, CpLockTexts& a);
// The first of them given, as "--option", or empty.
std::string FirstLockRunOption(const CpLockTexts& a);
// Those and the pump's, the rails and, `with_divider`, the divider's (--mash; a command
// that has the noise sources' --mash reads the divider from it).
void AddCpLockOptions(CLI::App& sub, CpLockTexts& a, bool with_divider = true);

// The simulation's inputs, checked. Throws UsageError naming the option.
lock::PumpLockInputs CpLockInputs(const CpLockTexts& a, const CpLoop& loop);

// The active loop's run on a finished design (its FO sets the default duration), checked.
// Throws UsageError naming the option, or for a design the simulation cannot take.
lock::ActiveLockInputs ActiveLockInputsOf(const CpLockTexts& a, const DesignState& ds);

}  // namespace lokr::cli
