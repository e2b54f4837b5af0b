/*
 * Completes a design by filling in missing targets and components, then analyses it. The work is
 * done on a copy, so the caller's design keeps its gaps and is synthesised afresh at each call.
 */
#include "screens/cp_loop.h"

#include <algorithm>

#include "chargepump/input_error.h"
#include "screens/cp_refusal.h"

namespace lokr {

CpLoopResult MakeCpLoopResult(const ChargePumpDesign& design) {
  CpLoopResult loop;
  loop.design = design;
  ChargePumpDesign& d = loop.design;
  std::optional<chargepump::Synthesis> synthesis;
  try {
    loop.parts = LoopPartsOf(d);
    // Components already present win: the targets are then neither filled in nor used.
    if (!d.components) {
      if (!d.targets) d.targets = DefaultChargePumpTargets(d.kind);
      synthesis = chargepump::Synthesize(loop.parts, d.kind, *d.targets);
      d.components = synthesis->filter.parts;
    }
    loop.filter = {d.kind, *d.components};
    loop.analysis = chargepump::AnalyzeLoop(loop.parts, loop.filter, d.leakage_a);
  } catch (const chargepump::InputError& e) {
    // The library's value name is translated to the design's key, which needs the design as filled
    // in so far.
    throw ChargePumpInputError(KeyOfLibraryName(e.value_name(), d), e.reason());
  }
  loop.warnings = loop.analysis.warnings;
  if (synthesis) {
    for (const chargepump::Warning& w : synthesis->warnings) {
      // One warning per kind is enough here; the analysis's wording is kept over the synthesis's.
      const bool known =
          std::any_of(loop.warnings.begin(), loop.warnings.end(),
                      [&](const chargepump::Warning& o) { return o.kind == w.kind; });
      if (!known) loop.warnings.push_back(w);
    }
  }
  return loop;
}

std::optional<CpLoopResult> CpLoopOfApp(App& app) {
  if (!app.charge_pump) return std::nullopt;
  try {
    return MakeCpLoopResult(*app.charge_pump);
  } catch (const ChargePumpInputError& e) {
    ShowCpRefusal(app, e.key(), e.reason());
    return std::nullopt;
  }
}

}  // namespace lokr
