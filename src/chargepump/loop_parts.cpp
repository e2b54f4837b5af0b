#include "chargepump/loop_parts.h"

#include "chargepump/input_checks.h"

namespace lokr::chargepump {

LoopParts LoopPartsFromReference(double Kphi, double Kvco, double N, double fref_hz, double R) {
  RequirePositive("fref", fref_hz);
  RequirePositive("R", R);
  const LoopParts parts{Kphi, Kvco, N, fref_hz / R};
  CheckLoopParts(parts);
  return parts;
}

void CheckLoopParts(const LoopParts& parts) {
  RequirePositive("Kphi", parts.Kphi);
  RequirePositive("Kvco", parts.Kvco);
  RequirePositive("N", parts.N);
  RequirePositive("fpfd", parts.fpfd);
}

double OutputFrequencyHz(const LoopParts& parts) { return parts.N * parts.fpfd; }

}  // namespace lokr::chargepump
