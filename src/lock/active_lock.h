#pragma once
// The active-integrator loop in time, event by event, in double precision: one of the six
// detectors with the design's KD, the op-amp integrator (input R1, feedback C1 in series
// with R2 || C2) with its finite gain KO and pole BO, the DC gain KA, the VCO's modulation
// pole BV, its gain KV and the divider. From the detector's voltage to the VCO's tuning the
// loop is linear and advanced exactly between events (rational_modes.h):
//
//   V(s)/Vd(s) = KO (1 + s (T2 + T3)) / ((R1 C1 s (1 + s T3)(KO + 1 + s To)
//                + (1 + s (T2 + T3))(1 + s To)) (1 + s TV))
//
// with T2 = R2 C1, T3 = R2 C2, To = 1/(2 pi BO), TV = 1/(2 pi BV); the op-amp's inversion
// is taken by the VCO's polarity. The detectors, their outputs piecewise constant:
//   1 sine, 2 triangle, 3 sawtooth: KD sin(phi), KD asin(sin(phi)), KD phi wrapped to
//     +-pi, of the phase error at each reference edge, held over the period (their ripple
//     at the reference frequency and above is left out);
//   4 EX-OR of the two square waves, +-KD pi/2, in lock 90 deg apart;
//   5 JK flip-flop set by the reference, reset by the divider, +-KD pi, 180 deg apart;
//   6 tri-state: +KD 2 pi while only the reference's flip-flop is set, -KD 2 pi while only
//     the divider's, reset at once.
// Each has the mean slope KD V/rad about its lock point. The run starts there, in lock at
// the first frequency with the tuning voltage 0, and the jump is made at t = 0 as
// frequency_jump.h says. Cycle slips: the phase error's whole turns passed, counted at the
// reference edges.

#include <stop_token>

#include "lock/lock_limits.h"
#include "lock/lock_result.h"
#include "lock/lock_tracker.h"

namespace lokr::lock {

enum class ActiveDetector { kSine = 1, kTriangle, kSawtooth, kExOr, kJkFlipFlop, kTriState };

struct ActiveLoopValues {
  double R1 = 0, C1 = 0, R2 = 0, C2 = 0;  // ohms, F
  double KV = 0;                          // rad/s/V
  double KD = 0;                          // V/rad
  double KA = 1;
  double N = 0;
  double BV = 0, KO = 0, BO = 0;  // Hz, ratio, Hz
  double FR = 0;                  // Hz
  ActiveDetector detector = ActiveDetector::kSine;
};

struct ActiveLockInputs {
  ActiveLoopValues loop;
  double from_hz = 0, to_hz = 0;  // the output before and after t = 0
  LockCriteria criteria;
  double duration_s = 0;
  double event_tolerance_s = kDefaultEventToleranceS;
  int max_samples = kDefaultSamples;
};

// Throws chargepump::InputError naming the value ("R1" ... "FR", "detector", and as
// CheckPumpLockInputs names the run's values).
void CheckActiveLockInputs(const ActiveLockInputs& in);

LockResult SimulateActiveLock(const ActiveLockInputs& in, std::stop_token stop = {});

}  // namespace lokr::lock
