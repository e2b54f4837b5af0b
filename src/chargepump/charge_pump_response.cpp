#include "chargepump/charge_pump_response.h"

#include <numbers>

namespace lokr::chargepump {
namespace {

constexpr double kRadPerDeg = std::numbers::pi / 180;

FactoredImpedance CheckedImpedance(const LoopParts& parts, const Filter& filter) {
  CheckLoopParts(parts);
  return FactorImpedance(filter);  // checks the filter
}

}  // namespace

ChargePumpResponse::ChargePumpResponse(const LoopParts& parts, const Filter& filter)
    : z_(CheckedImpedance(parts, filter)), open_loop_(parts, z_) {}

loop::Complex ChargePumpResponse::OpenLoop(double f_hz) const {
  return std::polar(open_loop_.Magnitude(f_hz), open_loop_.PhaseDeg(f_hz) * kRadPerDeg);
}

loop::Complex ChargePumpResponse::FilterImpedance(double f_hz) const {
  return std::polar(ImpedanceMagnitude(z_, f_hz), ImpedancePhaseDeg(z_, f_hz) * kRadPerDeg);
}

}  // namespace lokr::chargepump
