#pragma once
// Analysis of a charge-pump loop with given components, in double precision: the figures
// come from the time constants the components realise, each frequency a root or maximum
// found to full precision.
//
//   fc                where |G| = 1 (the one root: |G| falls strictly)
//   PM                180 + arg G(fc), the phase followed from far below every corner
//                     (-180 deg there); negative where the phase passes -180 deg below fc,
//                     and the loop is then reported unstable with a warning
//   gain margin       -20 log10 |G| where the phase reaches -180 deg above fc (none where
//                     it never does, as at order 2)
//   closed loop       T = G/(1+G): its peak (peaking in dB) and the -3 dB point above it
//   |Z(fpfd)|         the filter's transimpedance at the comparison frequency
//   leakage spurs     20 log10(Kvco Ileak |Z(k fpfd)| / (k fpfd)) dBc at k = 1, 2, 3
//
// fc above fpfd/10 is warned: the continuous-time model no longer holds there.

#include <array>
#include <optional>
#include <vector>

#include "chargepump/filter.h"
#include "chargepump/filter_coefficients.h"
#include "chargepump/loop_parts.h"
#include "chargepump/loop_warnings.h"

namespace lokr::chargepump {

struct LeakageSpurs {
  double Ileak = 0;                // A
  std::array<double, 3> dbc = {};  // at fpfd, 2 fpfd, 3 fpfd
};

struct Analysis {
  double fc_hz = 0;
  double pm_deg = 0;
  bool stable = false;                       // PM above 0
  std::optional<double> phase_crossover_hz;  // -180 deg above fc
  std::optional<double> gain_margin_db;      // there
  double peak_hz = 0;                        // largest |T|
  double peaking_db = 0;                     // 20 log10 of it
  double bandwidth_3db_hz = 0;               // |T| = 1/sqrt 2 above the peak
  double z_at_fpfd_ohm = 0;
  std::optional<LeakageSpurs> spurs;  // with a leakage current
  TimeConstants T;                    // realised by the components
  Coefficients A;                     // likewise
  std::vector<Warning> warnings;
};

// Throws InputError for bad parts or components (named), or a leakage current that is
// given but not above 0 ("Ileak").
Analysis AnalyzeLoop(const LoopParts& parts, const Filter& filter,
                     std::optional<double> Ileak = std::nullopt);

}  // namespace lokr::chargepump
