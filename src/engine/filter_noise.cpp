#include "engine/filter_noise.h"

namespace lokr {

FilterVoltageNoise FilterNoiseAt(const CircuitModel& model, const CircuitPoint& p,
                                 const loop::CircuitNoise& sources) {
  const double four_kt = 4 * kBoltzmann * sources.temperature_k;
  const double gamma2 = std::norm(p.Gamma);
  FilterVoltageNoise v;
  v.r1 = four_kt * model.R1() * std::norm(p.Zf / model.R1()) * gamma2;
  v.r2 = four_kt * model.R2() / std::norm(1.0 + p.s * model.T3()) * gamma2;
  v.en = sources.en_v_rt_hz * sources.en_v_rt_hz * std::norm(p.NG) * gamma2;
  v.in = sources.in_a_rt_hz * sources.in_a_rt_hz * std::norm(p.Zf) * gamma2;
  return v;
}

double FilterVoltageToPhaseNoise(const CircuitModel& model, const CircuitPoint& p, double s_v) {
  return 0.5 * model.KV() * model.KV() * s_v / std::norm(p.Vco) * std::norm(p.E);
}

}  // namespace lokr
