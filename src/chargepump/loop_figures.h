#pragma once
// The figures of an open loop found as roots and maxima: what an analysis reports and what
// every tolerance trial or standard-value candidate evaluates. No warning, no spur and no
// allocation, so it runs on many threads at once. Double precision.

#include <optional>

#include "chargepump/open_loop.h"

namespace lokr::chargepump {

struct CrossoverFigures {
  double fc_hz = 0;   // where |G| = 1
  double pm_deg = 0;  // 180 + arg G(fc), the followed phase
};

struct MarginFigures {
  double fc_hz = 0;
  double pm_deg = 0;
  std::optional<double> phase_crossover_hz;  // -180 deg above fc
  std::optional<double> gain_margin_db;      // there
};

struct LoopFigures {
  double fc_hz = 0;
  double pm_deg = 0;
  std::optional<double> phase_crossover_hz;
  std::optional<double> gain_margin_db;
  double peak_hz = 0;           // largest |T|
  double peaking_db = 0;        // 20 log10 of it
  double bandwidth_3db_hz = 0;  // |T| = 1/sqrt 2 above the peak
};

// Each takes the one before it and adds to it.
CrossoverFigures CrossoverFiguresOf(const OpenLoop& loop);
MarginFigures MarginFiguresOf(const OpenLoop& loop);
LoopFigures LoopFiguresOf(const OpenLoop& loop);

}  // namespace lokr::chargepump
