#pragma once
// The frequencies an analysis reads off the open loop, each a root or a maximum found to
// full double precision rather than a grid point.

#include <optional>

#include "chargepump/open_loop.h"

namespace lokr::chargepump {

// fc: where |G| = 1. |G| falls strictly, so the one root is also the highest.
double CrossoverHz(const OpenLoop& loop);

// The lowest frequency above fc where the followed phase reaches -180 deg, or none where
// it stays on one side all the way past the last corner.
std::optional<double> PhaseCrossoverAboveHz(const OpenLoop& loop, double fc_hz);

struct ClosedLoopPeak {
  double f_hz;
  double power;  // |T|^2 there
};

// The largest |T| (it tends to 1 far below fc and to 0 far above).
ClosedLoopPeak ClosedLoopPeakNear(const OpenLoop& loop, double fc_hz);

// The half-power point above the peak: |T|^2 = 1/2.
double ClosedLoopHalfPowerHz(const OpenLoop& loop, const ClosedLoopPeak& peak);

}  // namespace lokr::chargepump
