#pragma once
// A design's steps from its values to the Bode plot, in the order the program takes them,
// for the screens and the command line alike: a new design (its parameters with the
// phase-margin check, the synthesis, the integrator check, R2, the components calculated
// or standard values in their place, the time constants), an old design typed in, and a
// design loaded from a file. A step asks for each value and each warning's answer as it
// comes to it (DesignQuestions): the screens from the keyboard, drawing as they ask, the
// command line from its options. A design taken to its plot has forgotten the unity-gain
// point of the one before (ForgetUnityGainPoint).

#include <functional>

#include "engine/design_analysis.h"
#include "engine/design_entry.h"
#include "engine/design_state.h"

namespace lokr {

// What the component step is told to do with the components calculated around R2.
enum class ComponentAction {
  kAccept,               // take them as they are
  kReselectR2,           // the integrator check and R2 again, the components around it
  kTypeStandardValues,   // four standard values in their place, asked one by one
  kStandardValuesTaken,  // standard values already in the design (a series candidate)
};

// What the component step ended with.
enum class ComponentChoice {
  kAccepted,        // the calculated components, analysed (AnalyzeDesign)
  kStandardValues,  // four standard values in place of R1, C1, R2, C2
};

// The questions the steps ask; a flow asks only its own, and only before_integrator_check
// may be left empty.
struct DesignQuestions {
  std::function<float(int field)> parameter;       // parameter entry: 1..10, see StoreParameter
  std::function<float(OldValue which)> old_value;  // an old design's values, in OldValue order
  std::function<float()> detector_type;            // 1..6, asked after KD
  WarningDecider answer;                           // ds.WarningCode holds the warning's number
  std::function<void()> before_integrator_check;   // T1, T2, T3 are formed
  std::function<float()> r2;                       // once the integrator check has passed
  std::function<ComponentAction()> components;
  std::function<float(int k)> standard_value;  // 0 R1, 1 C1, 2 R2, 3 C2: stored as each comes
};

// Parameter entry: each field stored as it comes. A phase margin outside the usable
// range asks warning 3, whose box ends the entry either way: false.
bool EnterParameters(DesignState& ds, const DesignQuestions& q);

// The phase-margin step: the integrator's gain margin checked (warning 1, checked again
// after each F10 correction), then R2.
void SelectR2(DesignState& ds, const DesignQuestions& q);

// The component step: the calculated components taken (and analysed), R2 selected again
// and the components calculated around it, or standard values in their place; then the
// time constants from the components it ends with.
ComponentChoice ChooseComponents(DesignState& ds, const DesignQuestions& q);

// A new design as far as the component step: the parameters, the synthesis (PMFO the
// margin it reached at BW), R2 and the components calculated around it. False when
// warning 3 ended the entry.
bool NewDesignToComponents(DesignState& ds, const DesignQuestions& q);
// A new design up to its Bode plot: as far as the component step, that step, and the
// unity-gain point forgotten. False when warning 3 ended the entry.
bool EnterNewDesign(DesignState& ds, const DesignQuestions& q);
// The phase-margin and component steps again for the design in hand.
void ReviseComponents(DesignState& ds, const DesignQuestions& q);

// An old design up to its Bode plot: its values as they come (see StoreOldValue), the
// detector type after KD, the unity-gain point forgotten.
void EnterOldDesign(DesignState& ds, const DesignQuestions& q);

// A design whose values were loaded (ApplyDesignValues) up to its Bode plot: analysed,
// the unity-gain point forgotten.
void StartLoadedDesign(DesignState& ds);

}  // namespace lokr
