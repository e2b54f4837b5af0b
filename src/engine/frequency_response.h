#pragma once
// The loop model at one frequency: op-amp gain and pole, VCO modulation pole and the
// divider attenuation around the filter's time constants.

#include "engine/design_state.h"

namespace lokr {

// |G(jw)| floored at 1.0E-18; sets ds.GOL. w in rad/s, fd in Hz (divider exponent).
float OpenLoopMagnitude(DesignState& ds, float w, float fd);

struct PhasePoint {
  float PHL;    // phase lost, rad
  float PLEAD;  // ideal filter lead, rad
  float PHM;    // phase margin, degrees
};
PhasePoint PhaseAtPoint(DesignState& ds, float f, float w);  // sets ds.PHL

struct PointResponse {
  float GOL;  // open-loop magnitude
  float ERR;  // 1/|1+G|
  float CL;   // M*|G/(1+G)|
  float FLT;  // KO*KA*NM/DM
  float PHM;  // phase margin, degrees
};
// One point of the Bode sweep; closed_loop_times_n is the LOKR.CFG setting (1 scales
// the closed loop by N, anything else by 1).
PointResponse EvaluateAtPoint(DesignState& ds, float f, float w, int closed_loop_times_n);

}  // namespace lokr
