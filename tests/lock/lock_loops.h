#pragma once
// The loops the lock tests run: the published second- and third-order designs of the
// charge-pump family, and a simulation's inputs for a loop, in lock at N fpfd.

#include "chargepump/filter.h"
#include "chargepump/loop_parts.h"
#include "lock/pump_lock.h"

namespace lokr::lock {

inline chargepump::Filter SecondOrderFilter() {
  chargepump::Filter f{{chargepump::FilterForm::kPassive, 2}, {}};
  f.parts.C1 = 145.48e-12, f.parts.C2 = 906.49e-12, f.parts.R2 = 47776;
  return f;
}

inline chargepump::Filter ThirdOrderFilter() {
  chargepump::Filter f{{chargepump::FilterForm::kPassive, 3}, {}};
  f.parts.C1 = 102.6e-12, f.parts.C2 = 2.028e-9, f.parts.R2 = 4378.9;
  f.parts.C3 = 7.082e-12, f.parts.R3 = 60.39e3;
  return f;
}

// In lock at N fpfd, no jump, the pump balanced and tight, duration as given.
inline PumpLockInputs InLock(const chargepump::LoopParts& parts, const chargepump::Filter& filter,
                             double duration_s) {
  PumpLockInputs in;
  in.parts = parts;
  in.filter = filter;
  in.from_hz = in.to_hz = parts.N * parts.fpfd;
  in.iup = in.idn = parts.Kphi;
  in.criteria.tol_hz = 1e3;
  in.duration_s = duration_s;
  return in;
}

}  // namespace lokr::lock
