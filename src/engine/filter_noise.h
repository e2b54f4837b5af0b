#pragma once
// The active loop filter's own noise at its output: the resistors' thermal noise and the
// op-amp's input voltage and current noise, each shaped by the stage's transfer to the
// output (double precision).

#include "engine/circuit_model.h"
#include "loop/noise_model.h"

namespace lokr {

inline constexpr double kBoltzmann = 1.380649e-23;  // J/K

// Voltage noise densities at the filter's output, V^2/Hz.
struct FilterVoltageNoise {
  double r1 = 0;  // 4kT*R1 through the inverting gain Zf/R1
  double r2 = 0;  // 4kT*R2, shunted by C2, in series with the feedback path
  double en = 0;  // en through the noise gain NG
  double in = 0;  // in through the feedback impedance Zf
  double sum() const { return r1 + r2 + en + in; }
};

FilterVoltageNoise FilterNoiseAt(const CircuitModel& model, const CircuitPoint& p,
                                 const loop::CircuitNoise& sources);

// The phase noise (L, 1/Hz) a filter-output voltage density (V^2/Hz) gives at the loop's
// output: 0.5 * KV^2 * S_v / |s*(1 + s*TV)|^2 * |E|^2.
double FilterVoltageToPhaseNoise(const CircuitModel& model, const CircuitPoint& p, double s_v);

}  // namespace lokr
