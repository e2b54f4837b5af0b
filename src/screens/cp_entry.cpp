#include "screens/cp_entry.h"

#include <string>

#include "screens/cp_refusal.h"

namespace lokr {

namespace {

using In = ChargePumpInputs;

constexpr CpField kLoopParts[] = {
    {"icp_a", "Icp", "Enter Charge-Pump Current (Icp) in Amps", "icp", 7, kDefaultIcpA, &In::icp_a,
     2, false},
    {"kvco_hz_per_v", "Kvco", "Enter VCO Tuning Sensitivity (Kvco) HZ/Volt", "kvco", 8,
     kDefaultKvcoHzPerV, &In::kvco_hz_per_v, 2, false},
    {"n", "N", "Enter any Frequency Division Ratio (N)", "n", 9, kDefaultN, &In::n, 2, false},
    {"fref_hz", "Fref", "Enter Reference Frequency (Fref) in HZ", "fref", 10, kDefaultFrefHz,
     &In::fref_hz, 2, false},
    {"r", "R", "Enter Reference Division Ratio (R)", "r", 11, kDefaultR, &In::r, 2, false},
};

// A design given by its comparison frequency alone (a file or the command line's --fpfd)
// is typed again in that form.
constexpr CpField kLoopPartsByFpfd[] = {
    kLoopParts[0],
    kLoopParts[1],
    kLoopParts[2],
    {"fpfd_hz", "fpfd", "Enter Comparison Frequency (fpfd) in HZ", "fpfd", 10,
     kDefaultFrefHz / kDefaultR, &In::fpfd_hz, 2, false},
};

constexpr CpField kTargets[] = {
    {"fc_hz", "fc", "Enter Desired Crossover (fc) in HZ", "fc", 13, kDefaultFcHz, &In::fc_hz, 2,
     false},
    {"pm_deg", "PM", "Enter Desired Phase Margin in Degrees", "pm", 14, kDefaultPmDeg, &In::pm_deg,
     2, false},
    {"gamma", "Gamma", "Enter Zero Placement (Gamma) as Ratio", "gamma", 15, kCheckGamma,
     &In::gamma, 2, false},
    {"t31", "T31", "Enter Pole Ratio T3/T1 (T31)", "t31", 16, kDefaultT31, &In::t31, 3, false},
    {"t43", "T43", "Enter Pole Ratio T4/T3 (T43)", "t43", 17, kDefaultT43, &In::t43, 4, false},
};

// The test components: the published check's (passive order 3), and for order 4 the
// fourth-order check's C4 and R4.
constexpr CpField kComponents[] = {
    {"c1_f", "C1", "Enter Capacitor C1 in Farads", "c", 8, 1.0261e-10, &In::c1_f, 2, false},
    {"c2_f", "C2", "Enter Capacitor C2 in Farads", "c", 9, 2.0288e-09, &In::c2_f, 2, false},
    {"r2_ohm", "R2", "Enter Resistor R2 in Ohms", "r_part", 10, 4379, &In::r2_ohm, 2, false},
    {"c3_f", "C3", "Enter Capacitor C3 in Farads", "c", 11, 7.0821e-12, &In::c3_f, 3, false},
    {"r3_ohm", "R3", "Enter Resistor R3 in Ohms", "r_part", 12, 60391, &In::r3_ohm, 3, false},
    {"c4_f", "C4", "Enter Capacitor C4 in Farads", "c", 13, 2.5011e-12, &In::c4_f, 4, false},
    {"r4_ohm", "R4", "Enter Resistor R4 in Ohms", "r_part", 14, 126820, &In::r4_ohm, 4, false},
};

constexpr CpField kLeakageAt[] = {
    {kLeakageKey, "Ileak", "Enter Pump Leakage Current in Amps (0 None)", "leakage", 18, 0,
     &In::leakage_a, 2, true},
    {kLeakageKey, "Ileak", "Enter Pump Leakage Current in Amps (0 None)", "leakage", 13, 0,
     &In::leakage_a, 2, true},
};

constexpr int kValueColumn = 60;

}  // namespace

std::span<const CpField> CpLoopPartFields(const ChargePumpInputs& in) {
  if (in.fpfd_hz) return kLoopPartsByFpfd;
  return kLoopParts;
}
std::span<const CpField> CpTargetFields() { return kTargets; }
std::span<const CpField> CpComponentFields() { return kComponents; }

const CpField& CpLeakageField(int row) { return row == 13 ? kLeakageAt[1] : kLeakageAt[0]; }

const CpField* FindCpField(std::span<const CpField> fields, std::string_view key) {
  for (const CpField& f : fields)
    if (f.key == key) return &f;
  return nullptr;
}

void AskCpField(App& app, const CpField& field, const CpEntryPlace& place, ChargePumpInputs& in) {
  Console& con = app.con;
  con.WriteLineAt(field.row, 12, 0, 11, field.prompt);
  for (;;) {
    CpEntryRequest request;
    request.row = field.row;
    request.column = kValueColumn;
    request.background = place.background;
    request.value = (in.*field.input).value_or(0);
    request.test_value = field.test_value;
    request.zero_allowed = field.zero_allowed;
    request.help = field.help;
    request.restart = place.restart;
    request.esc = place.esc;
    const double value = CpNumberEntry(app, request);
    in.*field.input = value;
    if (field.zero_allowed && value == 0) in.*field.input = std::nullopt;
    // Components are checked once all are typed: one alone makes no filter.
    if (FindCpField(kComponents, field.key) != nullptr) return;
    // The inputs so far, the others at their defaults: a refusal of this value is shown
    // now; one of a value still to come waits for it.
    try {
      BuildChargePumpDesign(in);
      return;
    } catch (const ChargePumpInputError& e) {
      if (e.key() != field.key) return;
      ShowCpRefusal(app, field.label, e.reason());
      if (field.zero_allowed && value == 0) return;
      in.*field.input = std::nullopt;
    }
  }
}

ChargePumpInputs InputsOfDesign(const ChargePumpDesign& d) {
  ChargePumpInputs in;
  in.order = d.kind.order;
  in.form = d.kind.form;
  in.icp_a = d.icp_a;
  in.kvco_hz_per_v = d.kvco_hz_per_v;
  in.n = d.n;
  if (d.fpfd_hz) {
    in.fpfd_hz = d.fpfd_hz;
  } else {
    in.fref_hz = d.fref_hz;
    in.r = d.r;
  }
  if (d.targets) {
    in.fc_hz = d.targets->fc_hz;
    in.pm_deg = d.targets->pm_deg;
    in.gamma = d.targets->gamma;
    if (d.kind.order >= 3) in.t31 = d.targets->T31;
    if (d.kind.order >= 4) in.t43 = d.targets->T43;
  }
  if (d.components) {
    const chargepump::Components& c = *d.components;
    in.c1_f = c.C1;
    in.c2_f = c.C2;
    in.r2_ohm = c.R2;
    if (d.kind.order >= 3) {
      in.c3_f = c.C3;
      in.r3_ohm = c.R3;
    }
    if (d.kind.order >= 4) {
      in.c4_f = c.C4;
      in.r4_ohm = c.R4;
    }
  }
  in.leakage_a = d.leakage_a;
  return in;
}

}  // namespace lokr
