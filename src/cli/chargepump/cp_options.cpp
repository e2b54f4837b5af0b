#include "cli/chargepump/cp_options.h"

#include <algorithm>

#include "cli/number_text.h"
#include "cli/usage_error.h"
#include "text/engineering_text.h"

namespace lokr::cli {

namespace {

using In = ChargePumpInputs;

constexpr CpValue kCpValues[] = {
    {"icp_a", "icp", Unit::kAmps, CpGroup::kLoop, &In::icp_a, kDefaultIcpA,
     "charge-pump current Icp"},
    {"kvco_hz_per_v", "kvco", Unit::kHertzPerVolt, CpGroup::kLoop, &In::kvco_hz_per_v,
     kDefaultKvcoHzPerV, "VCO sensitivity Kvco"},
    {"n", "n", Unit::kRatio, CpGroup::kLoop, &In::n, kDefaultN, "division ratio N", "",
     "may be fractional"},
    {"fpfd_hz", "fpfd", Unit::kHertz, CpGroup::kLoop, &In::fpfd_hz, std::nullopt,
     "comparison frequency fpfd", "", "instead of --fref and --r"},
    {"fref_hz", "fref", Unit::kHertz, CpGroup::kLoop, &In::fref_hz, kDefaultFrefHz,
     "reference frequency fref", "", "fpfd = fref/R"},
    {"r", "r", Unit::kRatio, CpGroup::kLoop, &In::r, kDefaultR, "reference divider R"},
    {"leakage_a", "leakage", Unit::kAmps, CpGroup::kLoop, &In::leakage_a, std::nullopt,
     "pump leakage current", "", "for the reference spurs; default none"},
    {"fc_hz", "fc", Unit::kHertz, CpGroup::kTarget, &In::fc_hz, kDefaultFcHz, "crossover wanted fc",
     "", "|G| = 1"},
    {"pm_deg", "pm", Unit::kDegrees, CpGroup::kTarget, &In::pm_deg, kDefaultPmDeg,
     "phase margin wanted PM", "between 0 and 90"},
    {"gamma", "gamma", Unit::kRatio, CpGroup::kTarget, &In::gamma, kOwnTargetsGamma,
     "gamma, which places the zero T2", "> 0"},
    {"t31", "t31", Unit::kRatio, CpGroup::kTarget, &In::t31, kDefaultT31, "T31 = T3/T1",
     "0 to below 1", "orders 3 and 4"},
    {"t43", "t43", Unit::kRatio, CpGroup::kTarget, &In::t43, kDefaultT43, "T43 = T4/T3",
     "0 to below 1", "order 4"},
    {"c1_f", "c1", Unit::kFarads, CpGroup::kComponent, &In::c1_f, std::nullopt, "C1"},
    {"c2_f", "c2", Unit::kFarads, CpGroup::kComponent, &In::c2_f, std::nullopt, "C2"},
    {"r2_ohm", "r2", Unit::kOhms, CpGroup::kComponent, &In::r2_ohm, std::nullopt, "R2"},
    {"c3_f", "c3", Unit::kFarads, CpGroup::kComponent, &In::c3_f, std::nullopt, "C3", "",
     "orders 3 and 4"},
    {"r3_ohm", "r3", Unit::kOhms, CpGroup::kComponent, &In::r3_ohm, std::nullopt, "R3", "",
     "orders 3 and 4"},
    {"c4_f", "c4", Unit::kFarads, CpGroup::kComponent, &In::c4_f, std::nullopt, "C4", "",
     "order 4"},
    {"r4_ohm", "r4", Unit::kOhms, CpGroup::kComponent, &In::r4_ohm, std::nullopt, "R4", "",
     "order 4"},
};

std::string DefaultText(const CpValue& v) {
  if (!v.default_value) return "";
  const std::string text = v.unit == Unit::kRatio || v.unit == Unit::kDegrees
                               ? ShortestText(*v.default_value)
                               : EngineeringText(*v.default_value);
  return " (default " + text + ")";
}

// "meaning [unit, range] (note) (default D)"
std::string Help(const CpValue& v) {
  std::string bracket(UnitName(v.unit));
  if (!v.range.empty()) bracket += (bracket.empty() ? "" : ", ") + std::string(v.range);
  std::string help = std::string(v.meaning) + (bracket.empty() ? "" : " [" + bracket + "]");
  if (!v.note.empty()) help += " (" + std::string(v.note) + ")";
  if (v.key == "gamma")
    return help + " (default " + ShortestText(kOwnTargetsGamma) + "; " + ShortestText(kCheckGamma) +
           " while no other target is given, so that the defaults are the published check)";
  return help + DefaultText(v);
}

bool Wanted(const CpValue& v, CpOptionSet set) {
  return v.group == CpGroup::kLoop || (v.group == CpGroup::kTarget && set.targets) ||
         (v.group == CpGroup::kComponent && set.components);
}

bool AnyTyped(const CpLoopOptions& a, CpGroup group) {
  return std::any_of(std::begin(kCpValues), std::end(kCpValues), [&](const CpValue& v) {
    const auto text = a.values.find(v.key);
    return v.group == group && text != a.values.end() && !text->second.empty();
  });
}

}  // namespace

std::span<const CpValue> CpValues() { return kCpValues; }

std::string CpOptionOf(std::string_view key) {
  if (key == "order") return "--order";
  if (key == "form") return "--active";
  for (const CpValue& v : kCpValues)
    if (v.key == key) return "--" + std::string(v.option);
  return std::string(key);
}

void AddCpLoopOptions(CLI::App& sub, CpLoopOptions& a, CpOptionSet set) {
  a.set = set;
  sub.add_option("--order", a.order, "the filter's order, 2, 3 or 4 (default 3)")
      ->type_name("2|3|4");
  sub.add_flag("--active", a.active,
               "an op-amp filter (orders 2 and 3) instead of the passive ladder");
  for (const CpValue& v : kCpValues) {
    if (!Wanted(v, set)) continue;
    const std::string unit(UnitName(v.unit));
    sub.add_option("--" + std::string(v.option), a.values[std::string(v.key)], Help(v))
        ->type_name(unit.empty() ? "VALUE" : "VALUE[" + unit + "]");
  }
  sub.add_option("file", a.file,
                 "a charge-pump design file NAME or NAME.LKP, found as the program finds it")
      ->type_name("NAME.LKP");
  sub.add_option("--json-in", a.json_in,
                 "a design as `--json` writes it, from a file or - (standard input)")
      ->type_name("FILE|-");
}

bool AnyCpTargetTyped(const CpLoopOptions& a) { return AnyTyped(a, CpGroup::kTarget); }
bool AnyCpComponentTyped(const CpLoopOptions& a) { return AnyTyped(a, CpGroup::kComponent); }

bool AnyCpValueTyped(const CpLoopOptions& a) {
  return !a.order.empty() || a.active || AnyTyped(a, CpGroup::kLoop) || AnyCpTargetTyped(a) ||
         AnyCpComponentTyped(a);
}

ChargePumpInputs TypedCpInputs(const CpLoopOptions& a) {
  ChargePumpInputs in;
  if (!a.order.empty()) {
    try {
      in.order = ParseDoubleValue(a.order, Unit::kRatio);
    } catch (const UsageError& e) {
      throw UsageError("--order", e.message());
    }
  }
  if (a.active) in.form = chargepump::FilterForm::kActive;
  for (const CpValue& v : kCpValues) {
    const auto text = a.values.find(v.key);
    if (text == a.values.end() || text->second.empty()) continue;
    try {
      in.*v.input = ParseDoubleValue(text->second, v.unit);
    } catch (const UsageError& e) {
      throw UsageError("--" + std::string(v.option), e.message());
    }
  }
  return in;
}

}  // namespace lokr::cli
