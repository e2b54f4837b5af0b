#pragma once
// A charge-pump loop's response on the seam (loop/loop_response.h), from its parts and
// the factors its filter realises, in double precision:
// G(s) = Kphi Kvco Z(s) / (N s), Z(s) = (1 + s T2) / (s A0 (1 + s T1)(1 + s T3)(1 + s T4)).

#include "chargepump/impedance.h"
#include "chargepump/loop_parts.h"
#include "loop/loop_response.h"

namespace lokr {

class CpLoopResponse : public loop::LoopResponse {
 public:
  CpLoopResponse(const chargepump::LoopParts& parts, const chargepump::Filter& filter);

  loop::Complex OpenLoop(double f_hz) const override;
  loop::Complex FilterImpedance(double f_hz) const override;

 private:
  chargepump::LoopParts parts_;
  chargepump::FactoredImpedance z_;
};

}  // namespace lokr
