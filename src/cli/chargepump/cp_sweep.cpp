#include "cli/chargepump/cp_sweep.h"

#include <cmath>
#include <complex>
#include <cstdio>
#include <numbers>
#include <string>

#include "chargepump/impedance.h"
#include "chargepump/open_loop.h"
#include "cli/json_table.h"
#include "cli/number_text.h"

namespace lokr::cli {

namespace {

struct Column {
  const char* name;
  double CpSweepRow::*value;
};

constexpr Column kColumns[] = {
    {"f_hz", &CpSweepRow::f_hz},
    {"open_loop_db", &CpSweepRow::open_loop_db},
    {"open_loop_phase_deg", &CpSweepRow::open_loop_phase_deg},
    {"closed_loop_db", &CpSweepRow::closed_loop_db},
    {"closed_loop_phase_deg", &CpSweepRow::closed_loop_phase_deg},
    {"error_db", &CpSweepRow::error_db},
    {"z_ohm", &CpSweepRow::z_ohm},
    {"z_phase_deg", &CpSweepRow::z_phase_deg},
};

double Db(double magnitude) { return 20 * std::log10(magnitude); }

double Deg(double rad) { return rad * 180 / std::numbers::pi; }

// Three decimals, or "unbounded".
std::string Decibels(double db) {
  if (!std::isfinite(db)) return "unbounded";
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", db);
  return text;
}

}  // namespace

std::vector<CpSweepRow> CpSweepRows(const CpLoop& loop, const CpGrid& grid) {
  const chargepump::FactoredImpedance z{loop.analysis.A.A0, loop.analysis.T};
  const chargepump::OpenLoop open_loop(loop.parts, z);
  const double decades = std::log10(grid.to_hz / grid.from_hz);
  std::vector<CpSweepRow> rows;
  rows.reserve(grid.points);
  for (int i = 0; i < grid.points; ++i) {
    // The ends exactly as given.
    const double f = i == 0 ? grid.from_hz
                     : i == grid.points - 1
                         ? grid.to_hz
                         : grid.from_hz * std::pow(10.0, decades * i / (grid.points - 1));
    const double magnitude = open_loop.Magnitude(f);
    const double phase_deg = open_loop.PhaseDeg(f);
    const double phase_rad = phase_deg * std::numbers::pi / 180;
    // T = G/(1+G) and E = 1/(1+G) by magnitude and angle: where 1+G is 0 (a pole on the
    // axis at f) the magnitudes are unbounded and the angles still numbers.
    const std::complex<double> one_plus_g = 1.0 + std::polar(magnitude, phase_rad);
    const double denominator = std::abs(one_plus_g);
    const double denominator_rad = std::arg(one_plus_g);
    rows.push_back({f, Db(magnitude), phase_deg, Db(magnitude / denominator),
                    Deg(std::remainder(phase_rad - denominator_rad, 2 * std::numbers::pi)),
                    -Db(denominator), chargepump::ImpedanceMagnitude(z, f),
                    chargepump::ImpedancePhaseDeg(z, f)});
  }
  return rows;
}

std::string CpSweepCsv(const std::vector<CpSweepRow>& rows) {
  std::string out;
  for (const Column& c : kColumns) out += std::string(&c == kColumns ? "" : ",") + c.name;
  out += "\n";
  for (const CpSweepRow& row : rows) {
    for (const Column& c : kColumns) {
      const double v = row.*c.value;
      // An unbounded magnitude is no number: its field is left empty.
      out += (&c == kColumns ? "" : ",") + (std::isfinite(v) ? ShortestText(v) : std::string());
    }
    out += "\n";
  }
  return out;
}

Json CpSweepJson(const std::vector<CpSweepRow>& rows) {
  return TableJson(kColumns, rows,
                   [](const CpSweepRow& row, const Column& c) -> double { return row.*c.value; });
}

std::string CpSweepText(const std::vector<CpSweepRow>& rows) {
  std::string out;
  char line[200];
  std::snprintf(line, sizeof line, "%14s %10s %11s %10s %11s %10s %12s %11s\n", "f (Hz)",
                "|G| (dB)", "arg G (deg)", "|T| (dB)", "arg T (deg)", "|E| (dB)", "|Z| (Ohm)",
                "arg Z (deg)");
  out += line;
  for (const CpSweepRow& r : rows) {
    std::snprintf(line, sizeof line, "%14.6g %10s %11.3f %10s %11.3f %10s %12.6g %11.3f\n", r.f_hz,
                  Decibels(r.open_loop_db).c_str(), r.open_loop_phase_deg,
                  Decibels(r.closed_loop_db).c_str(), r.closed_loop_phase_deg,
                  Decibels(r.error_db).c_str(), r.z_ohm, r.z_phase_deg);
    out += line;
  }
  return out;
}

}  // namespace lokr::cli
