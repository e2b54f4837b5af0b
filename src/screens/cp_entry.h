#pragma once
// The fields a charge-pump loop is typed in, and asking them on a screen: each on its row
// in the line editor, each value checked as it is typed, so a refusal names the value
// just typed and the editor takes it again.

#include <optional>
#include <span>
#include <string_view>

#include "files/charge_pump_design.h"
#include "screens/app.h"
#include "screens/cp_line_editor.h"

namespace lokr {

struct CpField {
  std::string_view key;     // as the design and its file name it ("icp_a")
  std::string_view label;   // as a refusal names it ("Icp")
  std::string_view prompt;  // written at column 12 of its row
  std::string_view help;
  int row;
  double test_value;
  std::optional<double> ChargePumpInputs::*input;
  int first_order;    // the lowest filter order that has the value
  bool zero_allowed;  // 0 is typed for none
};

// The fields of the loop's parts (fpfd alone where the inputs give it, else the
// reference and its divider), the targets and the components.
std::span<const CpField> CpLoopPartFields(const ChargePumpInputs& in);
std::span<const CpField> CpTargetFields();
std::span<const CpField> CpComponentFields();
inline constexpr std::string_view kLeakageKey = "leakage_a";
const CpField& CpLeakageField(int row);

// Where R and Esc lead, and the screen's background.
struct CpEntryPlace {
  ScreenId restart;
  ScreenId esc;
  int background = 3;
};

// Writes the field's prompt, reads its value (the one in `in` is what Enter takes) and
// stores it, again until the inputs so far make a design or fail on another value.
void AskCpField(App& app, const CpField& field, const CpEntryPlace& place, ChargePumpInputs& in);

// The inputs a design was made of (the fields' values), for typing it again.
ChargePumpInputs InputsOfDesign(const ChargePumpDesign& design);

// The field of a key among `fields`, or none.
const CpField* FindCpField(std::span<const CpField> fields, std::string_view key);

}  // namespace lokr
