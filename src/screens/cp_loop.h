#pragma once
// A charge-pump design made whole for the screens: its filter synthesised from the
// targets (or taken as typed), then analysed. The library's refusals come back named by
// the design's keys, as the command line names them.

#include <optional>
#include <string>
#include <vector>

#include "chargepump/analysis.h"
#include "chargepump/synthesis.h"
#include "files/charge_pump_design.h"
#include "screens/app.h"

namespace lokr {

struct CpLoopResult {
  ChargePumpDesign design;  // with the components analysed
  chargepump::LoopParts parts;
  chargepump::Filter filter;
  chargepump::Analysis analysis;
  // The analysis's warnings, then those of other kinds the synthesis gave.
  std::vector<chargepump::Warning> warnings;
};

// Synthesises where the design has targets and no components, analyses the filter.
// Throws ChargePumpInputError.
CpLoopResult MakeCpLoopResult(const ChargePumpDesign& design);

// The app's design made whole for a screen that shows it; none (after the refusal's box)
// where there is no design or the library refuses it.
std::optional<CpLoopResult> CpLoopOfApp(App& app);

}  // namespace lokr
