#pragma once
// The open loop G(s) = Kphi Kvco Z(s) / (N s) in the filter's factors, and the closed loop
// T = G/(1+G). Its phase is followed continuously: a sum of arctangents of the factors,
// -180 deg far below every corner (two integrators), so a loop whose phase passes -180
// deg reads below it rather than wrapping. Double precision.

#include "chargepump/impedance.h"
#include "chargepump/loop_parts.h"

namespace lokr::chargepump {

class OpenLoop {
 public:
  OpenLoop(const LoopParts& parts, const FactoredImpedance& z);

  // |G| at f_hz > 0; it falls strictly with f (its slope lies between -1 and -5 in
  // log-log), so |G| = 1 has one root.
  double Magnitude(double f_hz) const;
  // ln |G|, without the rounding of the quotient near |G| = 1.
  double LogMagnitude(double f_hz) const;
  // 180 deg + arg G in radians: the margin above -180 deg at f_hz (negative below it).
  double PhaseAbove180Rad(double f_hz) const;
  // arg G in degrees, followed.
  double PhaseDeg(double f_hz) const;
  // |G/(1+G)|^2.
  double ClosedLoopPower(double f_hz) const;

  // Where Kphi Kvco / (N A0 w^2) = 1: the crossover of the two integrators alone.
  double DoubleIntegratorCrossoverHz() const;

  const TimeConstants& T() const { return z_.T; }

 private:
  FactoredImpedance z_;
  double gain_;  // Kphi Kvco / (N A0), in 1/s^2 with w in rad/s
};

}  // namespace lokr::chargepump
