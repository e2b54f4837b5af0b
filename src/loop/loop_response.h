#pragma once
// A loop's response at a frequency, in double precision: the open loop and the filter
// impedance that shapes it. The closed-loop transfers follow from the open loop as the
// noise shares take them.
//
// Units: f in Hz, impedances in ohms.

#include <complex>

namespace lokr::loop {

using Complex = std::complex<double>;

class LoopResponse {
 public:
  LoopResponse() = default;
  LoopResponse(const LoopResponse&) = delete;
  LoopResponse& operator=(const LoopResponse&) = delete;
  virtual ~LoopResponse() = default;

  // G(j 2 pi f), the phase the circuit's own (not taken modulo a turn by the caller).
  virtual Complex OpenLoop(double f_hz) const = 0;
  // The impedance that makes the filter's transfer: the transimpedance from a charge
  // pump's current to the tuning voltage, or an active integrator's feedback network.
  virtual Complex FilterImpedance(double f_hz) const = 0;
};

// 1/(1 + G): what the loop leaves of the VCO's own noise.
inline Complex ErrorTransfer(Complex open_loop) { return 1.0 / (1.0 + open_loop); }
// G/(1 + G), formed as G times the error transfer: the reference's path to the output
// before the factor N.
inline Complex ClosedLoopTransfer(Complex open_loop) {
  return open_loop * ErrorTransfer(open_loop);
}

}  // namespace lokr::loop
