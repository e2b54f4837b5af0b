// Bad inputs give an InputError that names the value, never a figure.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "chargepump/analysis.h"
#include "chargepump/input_error.h"
#include "chargepump/synthesis.h"

namespace lokr::chargepump {
namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

const LoopParts kParts{5e-3, 105e6, 5800, 1e6};
const SynthesisTargets kTargets{
    .fc_hz = 60.6e3, .pm_deg = 54.5, .gamma = 1.136, .T31 = 0.6, .T43 = 0.4};
constexpr FilterKind kPassive3{FilterForm::kPassive, 3};
constexpr FilterKind kPassive4{FilterForm::kPassive, 4};

Filter Good3() {
  Components c;
  c.C1 = 102.6e-12, c.C2 = 2.028e-9, c.R2 = 4378.9, c.C3 = 7.082e-12, c.R3 = 60.39e3;
  return {kPassive3, c};
}

struct BadInput {
  const char* what;
  std::function<void()> run;
  std::string message;  // InputError::what()
};

LoopParts PartsWith(double LoopParts::*field, double value) {
  LoopParts p = kParts;
  p.*field = value;
  return p;
}
SynthesisTargets TargetsWith(double SynthesisTargets::*field, double value) {
  SynthesisTargets t = kTargets;
  t.*field = value;
  return t;
}
Filter FilterWith(double Components::*field, double value, FilterKind kind = kPassive3) {
  Filter f = Good3();
  f.kind = kind;
  f.parts.*field = value;
  return f;
}

std::vector<BadInput> BadInputs() {
  const auto synth = [](LoopParts p, FilterKind k, SynthesisTargets t) {
    return [=] { Synthesize(p, k, t); };
  };
  const auto analyse = [](LoopParts p, Filter f, std::optional<double> leak = std::nullopt) {
    return [=] { AnalyzeLoop(p, f, leak); };
  };
  return {
      {"negative current", synth(PartsWith(&LoopParts::Kphi, -1e-3), kPassive3, kTargets),
       "Kphi: must be greater than 0"},
      {"zero current", analyse(PartsWith(&LoopParts::Kphi, 0), Good3()),
       "Kphi: must be greater than 0"},
      {"zero gain", synth(PartsWith(&LoopParts::Kvco, 0), kPassive3, kTargets),
       "Kvco: must be greater than 0"},
      {"infinite gain", analyse(PartsWith(&LoopParts::Kvco, kInf), Good3()),
       "Kvco: must be a finite number"},
      {"negative ratio", synth(PartsWith(&LoopParts::N, -40), kPassive3, kTargets),
       "N: must be greater than 0"},
      {"NaN ratio", analyse(PartsWith(&LoopParts::N, kNan), Good3()), "N: must be a finite number"},
      {"zero comparison frequency", analyse(PartsWith(&LoopParts::fpfd, 0), Good3()),
       "fpfd: must be greater than 0"},
      {"zero reference", [] { LoopPartsFromReference(5e-3, 105e6, 5800, 0, 10); },
       "fref: must be greater than 0"},
      {"negative reference divider", [] { LoopPartsFromReference(5e-3, 105e6, 5800, 10e6, -1); },
       "R: must be greater than 0"},
      {"zero leakage", analyse(kParts, Good3(), 0.0), "Ileak: must be greater than 0"},
      {"negative fc", synth(kParts, kPassive3, TargetsWith(&SynthesisTargets::fc_hz, -1)),
       "fc: must be greater than 0"},
      {"PM 0", synth(kParts, kPassive3, TargetsWith(&SynthesisTargets::pm_deg, 0)),
       "PM: must be between 0 and 90 deg (both excluded)"},
      {"PM 90", synth(kParts, kPassive3, TargetsWith(&SynthesisTargets::pm_deg, 90)),
       "PM: must be between 0 and 90 deg (both excluded)"},
      {"PM -10", synth(kParts, kPassive3, TargetsWith(&SynthesisTargets::pm_deg, -10)),
       "PM: must be between 0 and 90 deg (both excluded)"},
      {"PM NaN", synth(kParts, kPassive3, TargetsWith(&SynthesisTargets::pm_deg, kNan)),
       "PM: must be a finite number"},
      {"gamma 0", synth(kParts, kPassive3, TargetsWith(&SynthesisTargets::gamma, 0)),
       "gamma: must be greater than 0"},
      {"gamma beyond double range (a search without a bracket hung)",
       synth(kParts, kPassive3, TargetsWith(&SynthesisTargets::gamma, 4e171)),
       "gamma: wc T1 of the second-order synthesis falls outside double precision"},
      {"T31 1", synth(kParts, kPassive3, TargetsWith(&SynthesisTargets::T31, 1)),
       "T31: must be at least 0 and below 1"},
      {"T31 negative", synth(kParts, kPassive3, TargetsWith(&SynthesisTargets::T31, -0.1)),
       "T31: must be at least 0 and below 1"},
      {"T43 1.5", synth(kParts, kPassive4, TargetsWith(&SynthesisTargets::T43, 1.5)),
       "T43: must be at least 0 and below 1"},
      {"T31 0 at order 3", synth(kParts, kPassive3, TargetsWith(&SynthesisTargets::T31, 0)),
       "T31: must be greater than 0 for a passive order 3 filter"},
      {"T43 0 at order 4", synth(kParts, kPassive4, TargetsWith(&SynthesisTargets::T43, 0)),
       "T43: must be greater than 0 for a passive order 4 filter"},
      {"no positive fourth-order parts",
       synth(kParts, kPassive4,
             {.fc_hz = 10e3, .pm_deg = 49.49, .gamma = 6.743, .T31 = 0.644, .T43 = 0.99}),
       "T43: no positive passive order 4 components found for these targets; lower T43 or T31"},
      {"active order 4", synth(kParts, {FilterForm::kActive, 4}, kTargets),
       "order: an active filter has order 2 or 3"},
      {"passive order 5", analyse(kParts, {{FilterForm::kPassive, 5}, Good3().parts}),
       "order: a passive filter has order 2, 3 or 4"},
      {"zero capacitor", analyse(kParts, FilterWith(&Components::C1, 0)),
       "C1: must be greater than 0"},
      {"negative resistor", analyse(kParts, FilterWith(&Components::R3, -60e3)),
       "R3: must be greater than 0"},
      {"missing C4 at order 4", analyse(kParts, FilterWith(&Components::R4, 100e3, kPassive4)),
       "C4: must be greater than 0"},
      {"loop gain beyond double range", analyse({1e200, 1e200, 1, 1e6}, Good3()),
       "Kphi: Kphi Kvco / (N A0) falls outside double precision"},
      {"fc beyond double range",
       synth(kParts, kPassive3, TargetsWith(&SynthesisTargets::fc_hz, 1e300)),
       "fc: the zero T2 falls outside double precision"},
      {"T31 below double range",
       synth(kParts, kPassive4, TargetsWith(&SynthesisTargets::T31, 1e-310)),
       "T31: the pole T3 = T31 T1 falls outside double precision"},
      {"R3 given at order 2",
       analyse(kParts, FilterWith(&Components::C3, 0, {FilterForm::kPassive, 2})),
       "R3: is not a part of a passive order 2 filter (leave it 0)"},
  };
}

TEST(ChargePumpInputErrors, EachNamesTheValue) {
  for (const BadInput& bad : BadInputs()) {
    try {
      bad.run();
      ADD_FAILURE() << bad.what << ": no error";
    } catch (const InputError& e) {
      EXPECT_EQ(std::string(e.what()), bad.message) << bad.what;
      EXPECT_EQ(bad.message.substr(0, e.value_name().size() + 2), e.value_name() + ": ")
          << bad.what;
      EXPECT_EQ(e.value_name() + ": " + e.reason(), bad.message) << bad.what;
    }
  }
}

}  // namespace
}  // namespace lokr::chargepump
