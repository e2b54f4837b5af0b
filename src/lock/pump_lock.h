#pragma once
// A charge-pump loop in time, event by event, in double precision: the tri-state phase-
// frequency detector with its reset delay, the pump's up and down currents and its
// leakage, the filter's exact linear state between events (modal_filter.h), the VCO at
// f = f_lock + Kvco (v - v_lock) with v held to the rails if given, and the divider with
// a ratio change at t = 0 or a MASH sequence (divider_sequence.h).
//
// Between two events (a reference edge, a divider edge, the end of the reset delay) the
// pump's current is constant, so the filter's state and the VCO's phase advance in closed
// form; a divider edge is the root of the VCO's phase reaching the ratio, found to the
// event tolerance by safeguarded Newton steps. Leakage draws current out of the filter,
// so a leaking loop settles with the reference leading. The run starts at t = 0 on an
// edge pair in lock at the first frequency (or at a given tuning voltage), the jump made
// there. Not modelled: the detector's dead zone, the pump's compliance (the filter's own
// state is not held at the rails, only the VCO's input), the VCO's own dynamics and noise.

#include <optional>
#include <stop_token>

#include "chargepump/filter.h"
#include "chargepump/loop_parts.h"
#include "lock/lock_limits.h"
#include "lock/lock_result.h"
#include "lock/lock_tracker.h"

namespace lokr::lock {

struct Rails {
  double v_min = 0, v_max = 0;
};

struct PumpLockInputs {
  chargepump::LoopParts parts;  // Kvco, N and fpfd (Kphi is the default of iup and idn)
  chargepump::Filter filter;
  double from_hz = 0, to_hz = 0;  // the output before and after t = 0
  double iup = 0, idn = 0;        // A
  double leakage = 0;             // A, out of the filter
  double reset_delay_s = 0;
  int mash_order = 0;  // 0: a whole ratio
  std::optional<Rails> rails;
  std::optional<double> v_lock;   // the tuning voltage at from_hz (default mid-rails or 0)
  std::optional<double> v_start;  // the tuning voltage at t = 0 (default v_lock)
  LockCriteria criteria;
  double duration_s = 0;
  double event_tolerance_s = kDefaultEventToleranceS;
  int max_samples = kDefaultSamples;
};

// Throws chargepump::InputError naming the
// value: the loop's parts and filter as chargepump names them, else "from_hz", "to_hz",
// "iup", "idn", "leakage", "reset_delay", "mash", "rails", "v_lock", "v_start", "tol_hz",
// "tol_deg", "duration", "event_tolerance", "samples".
void CheckPumpLockInputs(const PumpLockInputs& in);

// Checked first; a stop request ends the run early (RunEnd::kStopped).
LockResult SimulatePumpLock(const PumpLockInputs& in, std::stop_token stop = {});

}  // namespace lokr::lock
