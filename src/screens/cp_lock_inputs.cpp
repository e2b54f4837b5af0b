/*
 * Turns a finished loop and the typed run settings into the simulation's inputs, with a default
 * for each setting left empty.
 */
#include "screens/cp_lock_inputs.h"

#include "lock/lock_defaults.h"

namespace lokr {

double CpDefaultLockDuration(const CpLoopResult& loop) {
  // With fc at 10 kHz and 40 periods, the run lasts 4 ms.
  return lock::kDefaultLockPeriodsOfFc / loop.analysis.fc_hz;
}

lock::PumpLockInputs CpLockInputsOf(const CpLoopResult& loop, const CpLockSettings& s) {
  lock::PumpLockInputs in;
  in.parts = loop.parts;
  in.filter = loop.filter;
  in.from_hz = chargepump::OutputFrequencyHz(loop.parts);
  // Without a jump the target equals the start.
  in.to_hz = in.from_hz + s.jump_hz.value_or(0);
  in.criteria.tol_hz = s.tol_hz.value_or(lock::kDefaultLockTolHz);
  in.duration_s = s.duration_s.value_or(CpDefaultLockDuration(loop));
  in.iup = in.idn = loop.parts.Kphi;
  in.leakage = loop.design.leakage_a.value_or(0);
  return in;
}

}  // namespace lokr
