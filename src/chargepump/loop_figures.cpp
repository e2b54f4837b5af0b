#include "chargepump/loop_figures.h"

#include <cmath>
#include <numbers>

#include "chargepump/loop_roots.h"

namespace lokr::chargepump {

CrossoverFigures CrossoverFiguresOf(const OpenLoop& loop) {
  CrossoverFigures f;
  f.fc_hz = CrossoverHz(loop);
  f.pm_deg = loop.PhaseAbove180Rad(f.fc_hz) * 180 / std::numbers::pi;
  return f;
}

MarginFigures MarginFiguresOf(const OpenLoop& loop) {
  const CrossoverFigures crossover = CrossoverFiguresOf(loop);
  MarginFigures f;
  f.fc_hz = crossover.fc_hz;
  f.pm_deg = crossover.pm_deg;
  f.phase_crossover_hz = PhaseCrossoverAboveHz(loop, f.fc_hz);
  if (f.phase_crossover_hz)
    f.gain_margin_db = -20 * std::log10(loop.Magnitude(*f.phase_crossover_hz));
  return f;
}

LoopFigures LoopFiguresOf(const OpenLoop& loop) {
  const MarginFigures margins = MarginFiguresOf(loop);
  LoopFigures f;
  f.fc_hz = margins.fc_hz;
  f.pm_deg = margins.pm_deg;
  f.phase_crossover_hz = margins.phase_crossover_hz;
  f.gain_margin_db = margins.gain_margin_db;
  const ClosedLoopPeak peak = ClosedLoopPeakNear(loop, f.fc_hz);
  f.peak_hz = peak.f_hz;
  f.peaking_db = 10 * std::log10(peak.power);
  f.bandwidth_3db_hz = ClosedLoopHalfPowerHz(loop, peak);
  return f;
}

}  // namespace lokr::chargepump
