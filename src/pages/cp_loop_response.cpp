#include "pages/cp_loop_response.h"

#include <numbers>

namespace lokr {

using loop::Complex;

CpLoopResponse::CpLoopResponse(const chargepump::LoopParts& parts, const chargepump::Filter& filter)
    : parts_(parts), z_(chargepump::FactorImpedance(filter)) {}

Complex CpLoopResponse::FilterImpedance(double f_hz) const {
  const Complex s(0, 2 * std::numbers::pi * f_hz);
  const chargepump::TimeConstants& T = z_.T;
  return (1.0 + s * T.T2) / (s * z_.A0 * (1.0 + s * T.T1) * (1.0 + s * T.T3) * (1.0 + s * T.T4));
}

Complex CpLoopResponse::OpenLoop(double f_hz) const {
  const Complex s(0, 2 * std::numbers::pi * f_hz);
  return parts_.Kphi * parts_.Kvco * FilterImpedance(f_hz) / (parts_.N * s);
}

}  // namespace lokr
