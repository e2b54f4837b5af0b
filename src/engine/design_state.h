#pragma once
// The one design record: every input, derived value, result and warning flag of the
// design in hand. Fields carry the program's labels. Every number is a 32-bit float
// (evaluated wider, stored narrow) except PI, a double.
//
// Units: frequencies Hz, angular frequencies rad/s, times and time constants s,
// resistances ohms, capacitances farads, phases radians unless noted as degrees,
// gains plain ratios, margins and noise figures dB. KV is held in rad/s/V.

#include <cmath>

#include "core/checked_math.h"

namespace lokr {

inline constexpr double kPi = 3.141592653589793238462643383279502884;  // ATN(1)*4

struct DesignState {
  double PI = 0;
  float DegPerRad = 0;

  // Design inputs.
  float PM = 0;            // desired phase margin, degrees
  float BW = 0;            // loop bandwidth, Hz
  float KV = 0;            // VCO sensitivity, rad/s/V (entered and saved in Hz/V)
  float KD = 0;            // detector constant, V/rad
  float DetectorType = 0;  // 1.0 .. 6.0
  float KA = 0;            // optional DC gain
  float N = 0;             // division ratio
  float BV = 0;            // VCO modulation bandwidth, Hz
  float KO = 0;            // op-amp DC open-loop gain
  float BO = 0;            // op-amp first pole, Hz
  float FR = 0;            // reference frequency, Hz

  // Loop filter.
  float R1 = 0, C1 = 0, R2 = 0, C2 = 0;
  float T1 = 0, T2 = 0, T3 = 0;

  // Derived values.
  float PMR = 0;   // PM in radians
  float WC = 0;    // 2*PI*BW, rad/s
  float K = 0;     // KA*KV*KD/N, 1/s
  float PHL = 0;   // phase lost to the VCO pole and the divider, rad
  float PMBW = 0;  // phase margin the synthesis achieved at BW, degrees
  float BWT = 0;   // 1/(2*PI*SQR(T2*T3)), Hz
  float FO = 0;    // unity-gain frequency, Hz
  float PMFO = 0;  // phase margin at FO, degrees
  float BWR = 0;   // FO/BWT
  float WN = 0;    // natural frequency, rad/s
  float GOL = 0;   // open-loop magnitude at the last evaluated frequency

  // Results.
  float F1 = 0, F2 = 0, F3 = 0;  // filter first pole, zero, second pole, Hz
  float FL = 0;                  // lock-in range, Hz
  float TL = 0;                  // lock-in time, s
  float FT = 0;                  // tracking range, Hz
  float FP = 0;                  // pull-in range, Hz
  float TP = 0;                  // pull-in time, s
  float DF = 0;                  // damping factor
  float NBW = 0;                 // noise bandwidth, Hz
  float GML = 0;                 // low gain margin, dB
  float GMH = 0;                 // high gain margin, dB
  float RSUP = 0;                // reference suppression, dB
  float NNBF = 0;                // noise from N, BW, FR, dB
  float NVCO = 0;                // VCO noise attenuation, dB
  float KL = 0;                  // detector factor

  // Warning state.
  bool WarningsAcknowledged = false;
  int WarningCode = 0;  // the number of the last warning raised
};

// Start-up values: every field 0, then the constants and KA = 1.
inline void ResetDesignState(DesignState& ds) {
  ds = DesignState{};
  ds.PI = kPi;
  ds.DegPerRad = static_cast<float>(180 / ds.PI);
  ds.KA = 1;
}

// KV as it is typed and saved, in Hz/V, and as the design holds it, in rad/s/V.
inline float KvFromHzPerVolt(const DesignState& ds, float hz_per_volt) {
  return Store(Real{hz_per_volt} * 2 * ds.PI);
}
inline float KvInHzPerVolt(const DesignState& ds) { return Store(Div(ds.KV, ds.PI * 2)); }

}  // namespace lokr
