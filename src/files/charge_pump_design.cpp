#include "files/charge_pump_design.h"

#include <string>
#include <utility>

#include "chargepump/input_checks.h"
#include "chargepump/input_error.h"

namespace lokr {

using chargepump::Components;
using chargepump::FilterForm;
using chargepump::FilterKind;

namespace {

struct LibraryName {
  std::string_view name;  // as the library's InputError names it
  std::string_view key;
};

constexpr LibraryName kLibraryNames[] = {
    {"order", "order"},
    {"Kphi", "icp_a"},
    {"Kvco", "kvco_hz_per_v"},
    {"N", "n"},
    {"fpfd", "fpfd_hz"},
    {"fref", "fref_hz"},
    {"R", "r"},
    {"fc", "fc_hz"},
    {"PM", "pm_deg"},
    {"gamma", "gamma"},
    {"T31", "t31"},
    {"T43", "t43"},
    {"Ileak", "leakage_a"},
    {"C1", "c1_f"},
    {"C2", "c2_f"},
    {"R2", "r2_ohm"},
    {"C3", "c3_f"},
    {"R3", "r3_ohm"},
    {"C4", "c4_f"},
    {"R4", "r4_ohm"},
};

struct Part {
  std::string_view key;
  std::string_view label;
  std::optional<double> ChargePumpInputs::*input;
  double Components::*value;
  int first_order;  // the lowest order that has the part
};

constexpr Part kParts[] = {
    {"c1_f", "C1", &ChargePumpInputs::c1_f, &Components::C1, 2},
    {"c2_f", "C2", &ChargePumpInputs::c2_f, &Components::C2, 2},
    {"r2_ohm", "R2", &ChargePumpInputs::r2_ohm, &Components::R2, 2},
    {"c3_f", "C3", &ChargePumpInputs::c3_f, &Components::C3, 3},
    {"r3_ohm", "R3", &ChargePumpInputs::r3_ohm, &Components::R3, 3},
    {"c4_f", "C4", &ChargePumpInputs::c4_f, &Components::C4, 4},
    {"r4_ohm", "R4", &ChargePumpInputs::r4_ohm, &Components::R4, 4},
};

std::string KeyOf(std::string_view name, bool fpfd_given) {
  if (name == "fpfd" && !fpfd_given) return "fref_hz";
  for (const LibraryName& n : kLibraryNames)
    if (n.name == name) return std::string(n.key);
  return std::string(name);
}

// Runs one of the library's checks, its InputError named by the key instead.
template <typename Check>
void Checked(bool fpfd_given, Check check) {
  try {
    check();
  } catch (const chargepump::InputError& e) {
    throw ChargePumpInputError(KeyOf(e.value_name(), fpfd_given), e.reason());
  }
}

FilterKind KindOf(const ChargePumpInputs& in) {
  FilterKind kind;
  kind.form = in.form.value_or(FilterForm::kPassive);
  const double order = in.order.value_or(kDefaultChargePumpOrder);
  if (order != 2 && order != 3 && order != 4)
    throw ChargePumpInputError("order", "must be 2, 3 or 4");
  kind.order = static_cast<int>(order);
  Checked(false, [&] { chargepump::CheckFilterKind(kind); });
  return kind;
}

bool AnyPart(const ChargePumpInputs& in) {
  for (const Part& p : kParts)
    if ((in.*p.input).has_value()) return true;
  return false;
}

// "C1, C2, R2, C3 and R3"
std::string PartsList(int order) {
  std::string list;
  int count = 0;
  for (const Part& p : kParts) count += p.first_order <= order ? 1 : 0;
  for (int i = 0; i < count; ++i) {
    if (i > 0) list += i + 1 == count ? " and " : ", ";
    list += kParts[i].label;
  }
  return list;
}

chargepump::SynthesisTargets TargetsOf(const ChargePumpInputs& in, FilterKind kind) {
  const std::string name = chargepump::FilterKindName(kind);
  if (in.t31 && kind.order < 3)
    throw ChargePumpInputError("t31", "is no target of a " + name + " filter");
  if (in.t43 && kind.order < 4)
    throw ChargePumpInputError("t43", "is no target of a " + name + " filter");
  chargepump::SynthesisTargets t = DefaultChargePumpTargets(kind);
  t.fc_hz = in.fc_hz.value_or(t.fc_hz);
  t.pm_deg = in.pm_deg.value_or(t.pm_deg);
  const bool own_targets = in.fc_hz || in.pm_deg || in.t31 || in.t43;
  t.gamma = in.gamma.value_or(own_targets ? kOwnTargetsGamma : kCheckGamma);
  if (kind.order >= 3) t.T31 = in.t31.value_or(t.T31);
  if (kind.order == 4) t.T43 = in.t43.value_or(t.T43);
  Checked(false, [&] { chargepump::CheckSynthesisTargets(kind, t); });
  return t;
}

Components ComponentsOf(const ChargePumpInputs& in, FilterKind kind) {
  const std::string name = chargepump::FilterKindName(kind);
  Components c;
  for (const Part& p : kParts) {
    const std::optional<double>& value = in.*p.input;
    if (p.first_order > kind.order) {
      if (value)
        throw ChargePumpInputError(std::string(p.key), "is no part of a " + name + " filter");
      continue;
    }
    if (!value)
      throw ChargePumpInputError(
          std::string(p.key),
          "is missing: a " + name + " filter given by its components has " + PartsList(kind.order));
    c.*p.value = *value;
  }
  Checked(false, [&] { chargepump::CheckFilter({kind, c}); });
  return c;
}

void RequireInWindow(std::string_view key, double value, const char* what = "") {
  if (!(value >= kSmallestChargePumpValue && value <= kLargestChargePumpValue))
    throw ChargePumpInputError(std::string(key), std::string(what) +
                                                     "must lie between 1e-18 and 1e18 (the range " +
                                                     "in which a loop's figures are computed)");
}

void CheckWindow(const ChargePumpDesign& d) {
  RequireInWindow("icp_a", d.icp_a);
  RequireInWindow("kvco_hz_per_v", d.kvco_hz_per_v);
  RequireInWindow("n", d.n);
  if (d.fpfd_hz) {
    RequireInWindow("fpfd_hz", *d.fpfd_hz);
  } else {
    RequireInWindow("fref_hz", d.fref_hz);
    RequireInWindow("r", d.r);
    RequireInWindow("fref_hz", d.fref_hz / d.r, "fpfd = fref/R ");
  }
  if (d.targets) {
    RequireInWindow("fc_hz", d.targets->fc_hz);
    RequireInWindow("gamma", d.targets->gamma);
  }
  if (d.components)
    for (const Part& p : kParts)
      if (p.first_order <= d.kind.order) RequireInWindow(p.key, *d.components.*p.value);
  if (d.leakage_a) RequireInWindow("leakage_a", *d.leakage_a);
}

}  // namespace

ChargePumpInputError::ChargePumpInputError(std::string key, std::string reason)
    : std::invalid_argument(key + ": " + reason),
      key_(std::move(key)),
      reason_(std::move(reason)) {}

ChargePumpDesign BuildChargePumpDesign(const ChargePumpInputs& in) {
  ChargePumpDesign d;
  d.kind = KindOf(in);
  d.icp_a = in.icp_a.value_or(kDefaultIcpA);
  d.kvco_hz_per_v = in.kvco_hz_per_v.value_or(kDefaultKvcoHzPerV);
  d.n = in.n.value_or(kDefaultN);
  if (in.fpfd_hz) {
    if (in.fref_hz || in.r)
      throw ChargePumpInputError("fpfd_hz",
                                 "give the comparison frequency or the reference frequency and "
                                 "its divider, not both");
    d.fpfd_hz = in.fpfd_hz;
  } else {
    d.fref_hz = in.fref_hz.value_or(kDefaultFrefHz);
    d.r = in.r.value_or(kDefaultR);
    Checked(false, [&] {
      chargepump::RequirePositive("fref", d.fref_hz);
      chargepump::RequirePositive("R", d.r);
      chargepump::RequireRepresentable("fref", d.fref_hz / d.r, "fpfd = fref/R");
    });
  }
  Checked(d.fpfd_hz.has_value(), [&] { LoopPartsOf(d); });

  const bool any_part = AnyPart(in);
  if (in.fc_hz || in.pm_deg || in.gamma || in.t31 || in.t43 || !any_part)
    d.targets = TargetsOf(in, d.kind);
  if (any_part) d.components = ComponentsOf(in, d.kind);
  if (in.leakage_a) {
    Checked(false, [&] { chargepump::RequirePositive("Ileak", *in.leakage_a); });
    d.leakage_a = in.leakage_a;
  }
  CheckWindow(d);
  return d;
}

chargepump::SynthesisTargets DefaultChargePumpTargets(FilterKind kind) {
  chargepump::SynthesisTargets t;
  t.fc_hz = kDefaultFcHz;
  t.pm_deg = kDefaultPmDeg;
  t.gamma = kCheckGamma;
  t.T31 = kind.order >= 3 ? kDefaultT31 : 0;
  t.T43 = kind.order == 4 ? kDefaultT43 : 0;
  return t;
}

chargepump::LoopParts LoopPartsOf(const ChargePumpDesign& design) {
  if (!design.fpfd_hz)
    return chargepump::LoopPartsFromReference(design.icp_a, design.kvco_hz_per_v, design.n,
                                              design.fref_hz, design.r);
  const chargepump::LoopParts parts{design.icp_a, design.kvco_hz_per_v, design.n, *design.fpfd_hz};
  chargepump::CheckLoopParts(parts);
  return parts;
}

std::string KeyOfLibraryName(std::string_view name, const ChargePumpDesign& design) {
  return KeyOf(name, design.fpfd_hz.has_value());
}

}  // namespace lokr
