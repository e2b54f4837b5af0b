#include "cli/chargepump/cp_loop.h"

#include <algorithm>

#include "chargepump/input_error.h"

namespace lokr::cli {

namespace {

void AddSynthesisWarnings(CpLoop& loop) {
  for (const chargepump::Warning& w : loop.synthesis->warnings) {
    const bool known =
        std::any_of(loop.warnings.begin(), loop.warnings.end(),
                    [&](const chargepump::Warning& other) { return other.kind == w.kind; });
    if (!known) loop.warnings.push_back(w);
  }
}

}  // namespace

CpLoop MakeCpLoop(const CpSource& source, CpFilterFrom from) {
  CpLoop loop;
  loop.design = source.design;
  ChargePumpDesign& d = loop.design;
  try {
    loop.parts = LoopPartsOf(d);
    if (from == CpFilterFrom::kSynthesis || !d.components) {
      if (!d.targets) d.targets = DefaultChargePumpTargets(d.kind);
      loop.synthesis = chargepump::Synthesize(loop.parts, d.kind, *d.targets);
      d.components = loop.synthesis->filter.parts;
    }
    loop.filter = {d.kind, *d.components};
    loop.analysis = chargepump::AnalyzeLoop(loop.parts, loop.filter, d.leakage_a);
  } catch (const chargepump::InputError& e) {
    throw CpRefusal(source.origin, KeyOfLibraryName(e.value_name(), d), e.reason());
  }
  loop.warnings = loop.analysis.warnings;
  if (loop.synthesis) AddSynthesisWarnings(loop);
  return loop;
}

}  // namespace lokr::cli
