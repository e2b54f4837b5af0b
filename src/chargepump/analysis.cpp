#include "chargepump/analysis.h"

#include "chargepump/impedance.h"
#include "chargepump/input_checks.h"
#include "chargepump/leakage_spurs.h"
#include "chargepump/loop_figures.h"
#include "chargepump/open_loop.h"

namespace lokr::chargepump {
namespace {

LeakageSpurs SpursOf(const LoopParts& parts, const FactoredImpedance& z, double Ileak) {
  LeakageSpurs spurs;
  spurs.Ileak = Ileak;
  for (int k = 1; k <= 3; ++k) {
    const double f = k * parts.fpfd;
    spurs.dbc[k - 1] = LeakageSpurDbc(parts.Kvco, Ileak, ImpedanceMagnitude(z, f), f);
  }
  return spurs;
}

// Every quantity the searches take must be an ordinary double, so none of them can run
// away on an infinity or a zero.
void CheckLoopInRange(const LoopParts& parts, FilterKind kind, const Coefficients& A,
                      const TimeConstants& T) {
  RequireRepresentable("C1", A.A0, "A0, the filter's capacitance,");
  RequireRepresentable("Kphi", parts.Kphi * parts.Kvco / (parts.N * A.A0), "Kphi Kvco / (N A0)");
  RequireRepresentable("R2", T.T2, "T2 = R2 C2");
  RequireRepresentable("R2", T.T1, "the pole T1");
  if (kind.order >= 3) RequireRepresentable("R3", T.T3, "the pole T3");
  if (kind.order == 4) RequireRepresentable("R4", T.T4, "the pole T4");
}

}  // namespace

Analysis AnalyzeLoop(const LoopParts& parts, const Filter& filter, std::optional<double> Ileak) {
  CheckLoopParts(parts);
  CheckFilter(filter);
  if (Ileak) RequirePositive("Ileak", *Ileak);
  Analysis a;
  a.A = RealisedCoefficients(filter);
  a.T = RealisedTimeConstants(filter);
  CheckLoopInRange(parts, filter.kind, a.A, a.T);
  const FactoredImpedance z{a.A.A0, a.T};
  const OpenLoop loop(parts, z);

  const LoopFigures f = LoopFiguresOf(loop);
  a.fc_hz = f.fc_hz;
  a.pm_deg = f.pm_deg;
  a.stable = a.pm_deg > 0;
  a.phase_crossover_hz = f.phase_crossover_hz;
  a.gain_margin_db = f.gain_margin_db;
  a.peak_hz = f.peak_hz;
  a.peaking_db = f.peaking_db;
  a.bandwidth_3db_hz = f.bandwidth_3db_hz;

  a.z_at_fpfd_ohm = ImpedanceMagnitude(z, parts.fpfd);
  if (Ileak) a.spurs = SpursOf(parts, z, *Ileak);

  if (!a.stable) a.warnings.push_back(UnstableWarning(a.pm_deg));
  if (CrossoverAboveTenthOfFpfd(a.fc_hz, parts.fpfd))
    a.warnings.push_back(CrossoverAboveTenthOfFpfdWarning(a.fc_hz, parts.fpfd));
  return a;
}

}  // namespace lokr::chargepump
