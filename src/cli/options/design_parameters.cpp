#include "cli/options/design_parameters.h"

#include <algorithm>
#include <span>
#include <sstream>

#include "cli/number_text.h"
#include "cli/value_parser.h"
#include "engine/sample_values.h"

namespace lokr::cli {

namespace {

std::string DefaultText(const Parameter& p) { return ShortestText(SampleValue(p.sample_field)); }

std::string ParameterHelp(const Parameter& p) {
  std::string unit(UnitName(p.unit));
  std::string range = p.floor == Floor::kAtLeastOne ? ">= 1" : "> 0";
  if (p.option == "pm") range = "0.03 to 89.97 (else warning 3)";
  return std::string(p.meaning) + " [" + (unit.empty() ? "ratio" : unit) + ", " + range +
         "] (default " + DefaultText(p) + ")";
}

void AddParameters(CLI::App& sub, DesignParameters& a, std::span<const Parameter> table) {
  for (const Parameter& p : table) {
    std::string& slot = a.values[std::string(p.option)];
    sub.add_option("--" + std::string(p.option), slot, ParameterHelp(p))
        ->type_name(UnitName(p.unit).empty() ? "VALUE"
                                             : "VALUE[" + std::string(UnitName(p.unit)) + "]");
  }
  sub.add_option("--detector", a.detector,
                 "detector type [1 Analog sinewave, 2 triangular, 3 sawtooth, 4 EX-OR, 5 JK "
                 "flip-flop P/F, 6 tri-state P/F] (default 1)")
      ->type_name("1..6");
}

}  // namespace

void AddNewDesignParameters(CLI::App& sub, DesignParameters& a) {
  AddParameters(sub, a, kDesignParameters);
  sub.add_option("--standard", a.standard,
                 "the four standard values instead of the calculated ones (R1 ohms, C1 farads, "
                 "R2 ohms, C2 farads)")
      ->type_name("R1,C1,R2,C2");
}

void AddOldDesignParameters(CLI::App& sub, DesignParameters& a) {
  a.source = Source::kOldDesign;
  AddParameters(sub, a, kOldDesignParameters);
}

// The value of one parameter, typed or its sample value.
float ValueOf(const DesignParameters& a, const Parameter& p) {
  const std::string& text = a.values.at(std::string(p.option));
  const std::string option = "--" + std::string(p.option);
  if (text.empty()) return SampleValue(p.sample_field);
  float v = 0;
  try {
    v = ParseValue(text, p.unit);
  } catch (const UsageError& e) {
    throw UsageError(option, e.message());
  }
  if (p.floor == Floor::kAtLeastOne && !(v >= 1))
    throw UsageError(option, "'" + text + "' must be at least 1");
  if (!(v > 0)) throw UsageError(option, "'" + text + "' must be greater than 0");
  return v;
}

float DetectorOf(const DesignParameters& a) {
  if (a.detector.empty()) return 1;
  float v = 0;
  try {
    v = ParseValue(a.detector, Unit::kRatio);
  } catch (const UsageError& e) {
    throw UsageError("--detector", e.message());
  }
  if (v != 1 && v != 2 && v != 3 && v != 4 && v != 5 && v != 6)
    throw UsageError("--detector", "'" + a.detector + "' must be one of 1 to 6");
  return v;
}

std::array<float, 4> StandardOf(const DesignParameters& a) {
  std::array<float, 4> v{};
  std::stringstream in(a.standard);
  std::string part;
  size_t count = 0;
  while (std::getline(in, part, ',')) {
    if (count == 4) break;
    try {
      v[count] = ParseValue(part, kStandardUnits[count]);
    } catch (const UsageError& e) {
      throw UsageError("--standard", e.message());
    }
    if (!(v[count] > 0)) throw UsageError("--standard", "'" + part + "' must be greater than 0");
    ++count;
  }
  if (count != 4 || std::count(a.standard.begin(), a.standard.end(), ',') != 3)
    throw UsageError("--standard", "give four values R1,C1,R2,C2");
  return v;
}

}  // namespace lokr::cli
