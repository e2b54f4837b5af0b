#include "chargepump/open_loop.h"

#include <cmath>
#include <numbers>

namespace lokr::chargepump {
namespace {

double Omega(double f_hz) { return 2 * std::numbers::pi * f_hz; }

// ln |1 + j x|, also where x^2 would overflow (|x| above about 1e154).
double LogFactor(double x) {
  const double a = std::fabs(x);
  return a > 1e150 ? std::log(a) + 0.5 * std::log1p(1 / (a * a)) : 0.5 * std::log1p(a * a);
}

}  // namespace

OpenLoop::OpenLoop(const LoopParts& parts, const FactoredImpedance& z)
    : z_(z), gain_(parts.Kphi * parts.Kvco / (parts.N * z.A0)) {}

double OpenLoop::DoubleIntegratorCrossoverHz() const {
  return std::sqrt(gain_) / (2 * std::numbers::pi);
}

double OpenLoop::LogMagnitude(double f_hz) const {
  const double w = Omega(f_hz);
  const TimeConstants& T = z_.T;
  return std::log(gain_) - 2 * std::log(w) + LogFactor(w * T.T2) - LogFactor(w * T.T1) -
         LogFactor(w * T.T3) - LogFactor(w * T.T4);
}

// A pole the filter does not have (T = 0) is a factor of exactly 1 and a phase of exactly
// 0: skipping it changes no bit and saves the library call.
double OpenLoop::Magnitude(double f_hz) const {
  const double w = Omega(f_hz);
  const TimeConstants& T = z_.T;
  const auto factor = [w](double t) { return t == 0 ? 1.0 : std::hypot(1.0, w * t); };
  return gain_ / (w * w) * std::hypot(1.0, w * T.T2) /
         (std::hypot(1.0, w * T.T1) * factor(T.T3) * factor(T.T4));
}

double OpenLoop::PhaseAbove180Rad(double f_hz) const {
  const double w = Omega(f_hz);
  const TimeConstants& T = z_.T;
  const auto angle = [w](double t) { return t == 0 ? 0.0 : std::atan(w * t); };
  return std::atan(w * T.T2) - std::atan(w * T.T1) - angle(T.T3) - angle(T.T4);
}

double OpenLoop::PhaseDeg(double f_hz) const {
  return PhaseAbove180Rad(f_hz) * 180 / std::numbers::pi - 180;
}

double OpenLoop::ClosedLoopPower(double f_hz) const {
  // G = -|G| e^(j phi) with phi the margin above -180 deg.
  const double g = Magnitude(f_hz);
  const double phi = PhaseAbove180Rad(f_hz);
  return g * g / (1 - 2 * g * std::cos(phi) + g * g);
}

}  // namespace lokr::chargepump
