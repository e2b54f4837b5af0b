#pragma once
// A charge-pump loop on the seam (loop/loop_response.h): its open loop and its filter's
// transimpedance as complex values, made of the factored forms (open_loop.h,
// impedance.h) so the pictures and the noise shares see the phase the analysis follows.
// Double precision.

#include "chargepump/filter.h"
#include "chargepump/impedance.h"
#include "chargepump/loop_parts.h"
#include "chargepump/open_loop.h"
#include "loop/loop_response.h"

namespace lokr::chargepump {

class ChargePumpResponse final : public loop::LoopResponse {
 public:
  // Throws InputError for bad parts or components, as AnalyzeLoop does.
  ChargePumpResponse(const LoopParts& parts, const Filter& filter);

  // |G| e^(j arg G), arg G followed from -180 deg far below every corner.
  loop::Complex OpenLoop(double f_hz) const override;
  // Z(j 2 pi f) in ohms, its phase followed from -90 deg.
  loop::Complex FilterImpedance(double f_hz) const override;

 private:
  FactoredImpedance z_;
  chargepump::OpenLoop open_loop_;
};

}  // namespace lokr::chargepump
