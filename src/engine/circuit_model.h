#pragma once
// The active-integrator loop as a circuit, in double precision: the feedback network, the
// op-amp's single pole, the VCO's modulation pole and the divider's delay. |G| is the
// open-loop gain the Bode plot draws; its phase is the circuit's own (op-amp pole and the
// zero at T2 + T3 included), which is what the noise shares follow.
//
// Units: offsets f in Hz, s = j*2*pi*f in rad/s, impedances in ohms, KV in rad/s/V.

#include <complex>

#include "engine/design_state.h"

namespace lokr {

using Complex = std::complex<double>;

// Everything the noise shares need at one offset.
struct CircuitPoint {
  double offset_hz;
  Complex s;
  Complex Zf;     // feedback network: C1 in series with R2 || C2
  Complex NG;     // noise gain 1 + Zf/R1
  Complex Gamma;  // A/(A + NG), what the op-amp's finite gain leaves of the ideal stage
  Complex G;      // open loop
  Complex H;      // G/(1 + G), reference to output (before the factor N)
  Complex E;      // 1/(1 + G), VCO to output
  Complex Vco;    // s*(1 + s*TV): filter voltage to VCO phase is KV/Vco
};

class CircuitModel {
 public:
  // Takes the loop values of the design; fails with error 11 (division by zero) or 5
  // (illegal function call) when a value the model divides by is zero, negative or not a
  // number, so no curve can come out as inf or nan.
  explicit CircuitModel(const DesignState& ds);

  CircuitPoint At(double offset_hz) const;

  double R1() const { return r1_; }
  double R2() const { return r2_; }
  double KV() const { return kv_; }
  double T3() const { return t3_; }
  double N() const { return n_; }
  double FR() const { return fr_; }

 private:
  double r1_, c1_, r2_, t2_, t3_;
  double k_, ko_, to_, tv_, kv_;
  double n_, fr_;
};

}  // namespace lokr
