#include "engine/design_flow.h"

#include "engine/performance.h"
#include "engine/synthesis.h"
#include "engine/warnings.h"

namespace lokr {

namespace {

constexpr int kPhaseMarginField = 1;
constexpr int kDetectorConstantField = 4;  // KD: the detector type follows

constexpr float DesignState::*kStandardValues[] = {&DesignState::R1, &DesignState::C1,
                                                   &DesignState::R2, &DesignState::C2};

// R2 selected, and R1, C1, C2 calculated around it from the time constants.
void ComponentsAroundNewR2(DesignState& ds, const DesignQuestions& q) {
  SelectR2(ds, q);
  ComponentsFromTimeConstants(ds);
}

ComponentChoice TakeComponents(DesignState& ds, const DesignQuestions& q) {
  for (;;) {
    switch (q.components()) {
      case ComponentAction::kAccept:
        AnalyzeDesign(ds);
        return ComponentChoice::kAccepted;
      case ComponentAction::kReselectR2:
        ComponentsAroundNewR2(ds, q);
        break;
      case ComponentAction::kTypeStandardValues:
        for (int k = 0; k < 4; ++k) ds.*kStandardValues[k] = q.standard_value(k);
        return ComponentChoice::kStandardValues;
      case ComponentAction::kStandardValuesTaken:
        return ComponentChoice::kStandardValues;
    }
  }
}

}  // namespace

bool EnterParameters(DesignState& ds, const DesignQuestions& q) {
  for (int field = 1; field <= kParameterFields; ++field) {
    StoreParameter(ds, field, q.parameter(field));
    if (field == kPhaseMarginField && !PhaseMarginUsable(ds.PM)) {
      const Warning w = Warning::kPhaseMarginUnusable;
      ds.WarningCode = WarningNumber(w);
      q.answer(w);
      return false;
    }
    if (field == kDetectorConstantField) ds.DetectorType = q.detector_type();
  }
  return true;
}

void SelectR2(DesignState& ds, const DesignQuestions& q) {
  do {
    if (q.before_integrator_check) q.before_integrator_check();
  } while (!CheckIntegratorGain(ds, q.answer));
  ds.R2 = q.r2();
}

ComponentChoice ChooseComponents(DesignState& ds, const DesignQuestions& q) {
  const ComponentChoice choice = TakeComponents(ds, q);
  // After Enter the analysis has derived the same values already; standard values
  // have their own.
  TimeConstantsFromComponents(ds);
  return choice;
}

bool NewDesignToComponents(DesignState& ds, const DesignQuestions& q) {
  if (!EnterParameters(ds, q)) return false;
  SynthesizeLoop(ds);
  ds.PMFO = ds.PMBW;
  ComponentsAroundNewR2(ds, q);
  return true;
}

bool EnterNewDesign(DesignState& ds, const DesignQuestions& q) {
  if (!NewDesignToComponents(ds, q)) return false;
  ChooseComponents(ds, q);
  ForgetUnityGainPoint(ds);
  return true;
}

void ReviseComponents(DesignState& ds, const DesignQuestions& q) {
  ComponentsAroundNewR2(ds, q);
  ChooseComponents(ds, q);
}

void EnterOldDesign(DesignState& ds, const DesignQuestions& q) {
  for (int i = 0; i < kOldValues; ++i) {
    const auto which = static_cast<OldValue>(i);
    StoreOldValue(ds, which, q.old_value(which));
    if (which == OldValue::kKD) ds.DetectorType = q.detector_type();
  }
  ForgetUnityGainPoint(ds);
}

void StartLoadedDesign(DesignState& ds) {
  AnalyzeDesign(ds);
  ForgetUnityGainPoint(ds);
}

}  // namespace lokr
