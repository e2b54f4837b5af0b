#include "cli/chargepump/cp_loop_output.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "cli/chargepump/cp_design_json.h"
#include "cli/command_output.h"
#include "core/version.h"
#include "text/engineering_text.h"

namespace lokr::cli {

using chargepump::Analysis;
using chargepump::Components;
using chargepump::WarningKind;

namespace {

// Five digits and the SI prefix before the unit: "102.63 pF", "4.379 kOhm".
constexpr EngineeringStyle kFigureStyle{5, -15, 12, "u", " ", false};

struct Part {
  const char* key;
  const char* label;
  double Components::*value;
  int first_order;
};

constexpr Part kParts[] = {
    {"c1_f", "C1", &Components::C1, 2},   {"c2_f", "C2", &Components::C2, 2},
    {"r2_ohm", "R2", &Components::R2, 2}, {"c3_f", "C3", &Components::C3, 3},
    {"r3_ohm", "R3", &Components::R3, 3}, {"c4_f", "C4", &Components::C4, 4},
    {"r4_ohm", "R4", &Components::R4, 4},
};

std::string_view WarningKey(WarningKind kind) {
  return kind == WarningKind::kUnstable ? "unstable" : "crossover_above_tenth_of_fpfd";
}

Json Optional(const std::optional<double>& v) { return v ? Json(*v) : Json(); }

Json FiguresJson(const Analysis& a) {
  Json f;
  f["fc_hz"] = a.fc_hz;
  f["pm_deg"] = a.pm_deg;
  f["stable"] = a.stable;
  f["phase_crossover_hz"] = Optional(a.phase_crossover_hz);
  f["gain_margin_db"] = Optional(a.gain_margin_db);
  f["peak_hz"] = a.peak_hz;
  f["peaking_db"] = a.peaking_db;
  f["bandwidth_3db_hz"] = a.bandwidth_3db_hz;
  f["z_at_fpfd_ohm"] = a.z_at_fpfd_ohm;
  if (a.spurs) {
    f["spurs"] = {{"leakage_a", a.spurs->Ileak},
                  {"fpfd_dbc", a.spurs->dbc[0]},
                  {"fpfd_2_dbc", a.spurs->dbc[1]},
                  {"fpfd_3_dbc", a.spurs->dbc[2]}};
  } else {
    f["spurs"] = Json();
  }
  return f;
}

// The label padded to one column, then the value.
std::string Line(std::string label, const std::string& value) {
  label.resize(18, ' ');
  return "  " + label + " = " + value + "\n";
}

// A closed-loop peak on the edge of stability has no bound.
constexpr std::string_view kUnbounded = "unbounded";

std::string Eng(double v, std::string_view unit) {
  if (!std::isfinite(v)) return std::string(kUnbounded);
  std::string text = EngineeringText(v, kFigureStyle);
  if (!text.empty() && std::isdigit(static_cast<unsigned char>(text.back())))
    text += ' ';  // beyond the prefixes: "2.8611e+307 Hz"
  return text + std::string(unit);
}

std::string Plain(double v, std::string_view unit = "") {
  if (!std::isfinite(v)) return std::string(kUnbounded);
  char text[48];
  std::snprintf(text, sizeof text, "%.6g", v);
  return std::string(text) + (unit.empty() ? "" : " " + std::string(unit));
}

// Coefficients in F s^k lie far beyond the prefixes: "3.8988e-22 F s^2".
std::string Scientific(double v, std::string_view unit) {
  if (!std::isfinite(v)) return std::string(kUnbounded);
  char text[48];
  std::snprintf(text, sizeof text, "%.5g", v);
  return std::string(text) + " " + std::string(unit);
}

std::string LoopLines(const CpLoop& loop) {
  const ChargePumpDesign& d = loop.design;
  std::string out = "Loop\n";
  out += Line("Icp", Eng(d.icp_a, "A"));
  out += Line("Kvco", Eng(d.kvco_hz_per_v, "Hz/V"));
  out += Line("N", Plain(d.n));
  if (!d.fpfd_hz) {
    out += Line("fref", Eng(d.fref_hz, "Hz"));
    out += Line("R", Plain(d.r));
  }
  out += Line("fpfd", Eng(loop.parts.fpfd, "Hz"));
  out += Line("fout", Eng(chargepump::OutputFrequencyHz(loop.parts), "Hz"));
  if (d.leakage_a) out += Line("Ileak", Eng(*d.leakage_a, "A"));
  return out;
}

std::string TargetLines(const chargepump::SynthesisTargets& t, int order) {
  std::string out = "Targets\n";
  out += Line("fc", Eng(t.fc_hz, "Hz"));
  out += Line("PM", Plain(t.pm_deg, "deg"));
  out += Line("gamma", Plain(t.gamma));
  if (order >= 3) out += Line("T31", Plain(t.T31));
  if (order == 4) out += Line("T43", Plain(t.T43));
  return out;
}

std::string RealisedLines(const CpLoop& loop) {
  const int order = loop.filter.kind.order;
  std::string out = "Components\n";
  for (const Part& p : kParts)
    if (p.first_order <= order)
      out += Line(p.label, Eng(loop.filter.parts.*p.value, p.label[0] == 'C' ? "F" : "Ohm"));
  const chargepump::TimeConstants& T = loop.analysis.T;
  out += "Time constants\n";
  out += Line("T1", Eng(T.T1, "s"));
  out += Line("T2", Eng(T.T2, "s"));
  if (order >= 3) out += Line("T3", Eng(T.T3, "s"));
  if (order == 4) out += Line("T4", Eng(T.T4, "s"));
  const chargepump::Coefficients& A = loop.analysis.A;
  const double coefficients[] = {A.A0, A.A1, A.A2, A.A3};
  constexpr std::string_view kUnits[] = {"F", "F s", "F s^2", "F s^3"};
  out += "Coefficients\n";
  for (int i = 0; i < order; ++i)
    out += Line("A" + std::to_string(i), Scientific(coefficients[i], kUnits[i]));
  return out;
}

std::string FigureLines(const Analysis& a) {
  std::string out = "Figures\n";
  out += Line("fc", Eng(a.fc_hz, "Hz"));
  out += Line("PM", Plain(a.pm_deg, "deg") + (a.stable ? "" : " (unstable)"));
  out += Line("gain margin", a.gain_margin_db ? Plain(*a.gain_margin_db, "dB") + " at " +
                                                    Eng(*a.phase_crossover_hz, "Hz")
                                              : "none (the phase stays above -180 deg)");
  out += Line("peaking", Plain(a.peaking_db, "dB") + " at " + Eng(a.peak_hz, "Hz"));
  out += Line("-3 dB bandwidth", Eng(a.bandwidth_3db_hz, "Hz"));
  out += Line("|Z(fpfd)|", Eng(a.z_at_fpfd_ohm, "Ohm"));
  if (a.spurs)
    out +=
        Line("leakage spurs", Plain(a.spurs->dbc[0], "dBc") + ", " + Plain(a.spurs->dbc[1], "dBc") +
                                  ", " + Plain(a.spurs->dbc[2], "dBc") + " at 1, 2, 3 fpfd");
  return out;
}

}  // namespace

Json CpLoopJson(const std::string& command, const CpSource& source, const CpLoop& loop) {
  const int order = loop.filter.kind.order;
  Json out;
  out["program"] = kVersionText;
  out["command"] = command;
  out["inputs"] = source.inputs;
  out["filter"] = chargepump::FilterKindName(loop.filter.kind);
  out["design"] = CpDesignJson(loop.design);
  out["loop"] = {{"fpfd_hz", loop.parts.fpfd},
                 {"fout_hz", chargepump::OutputFrequencyHz(loop.parts)}};

  Json components;
  for (const Part& p : kParts)
    if (p.first_order <= order) components[p.key] = loop.filter.parts.*p.value;
  out["components"] = components;

  const chargepump::TimeConstants& T = loop.analysis.T;
  Json time_constants = {{"t1_s", T.T1}, {"t2_s", T.T2}};
  if (order >= 3) time_constants["t3_s"] = T.T3;
  if (order == 4) time_constants["t4_s"] = T.T4;
  out["time_constants"] = time_constants;

  const chargepump::Coefficients& A = loop.analysis.A;
  const double coefficients[] = {A.A0, A.A1, A.A2, A.A3};
  constexpr const char* kKeys[] = {"a0_f", "a1_f_s", "a2_f_s2", "a3_f_s3"};
  Json a;
  for (int i = 0; i < order; ++i) a[kKeys[i]] = coefficients[i];
  out["coefficients"] = a;

  out["figures"] = FiguresJson(loop.analysis);
  Json warnings = Json::array();
  for (const chargepump::Warning& w : loop.warnings)
    warnings.push_back({{"kind", WarningKey(w.kind)}, {"text", w.text}});
  out["warnings"] = warnings;
  return out;
}

std::string CpLoopText(const CpLoop& loop) {
  const int order = loop.filter.kind.order;
  std::string out = "Charge-pump loop, " + chargepump::FilterKindName(loop.filter.kind) + "\n";
  out += LoopLines(loop);
  if (loop.synthesis) out += TargetLines(*loop.design.targets, order);
  out += RealisedLines(loop);
  out += FigureLines(loop.analysis);
  for (const chargepump::Warning& w : loop.warnings) out += "Warning: " + w.text + "\n";
  return out;
}

void ReportCpWarnings(const std::string& command, const CpLoop& loop) {
  for (const chargepump::Warning& w : loop.warnings)
    PrintError("lokr " + command + ": warning: " + w.text);
}

}  // namespace lokr::cli
