#pragma once
// A `lokr cp` command's loop made whole: the filter synthesised from the targets or taken
// as given, and analysed. The library's refusals are named as the values were given.

#include <optional>
#include <vector>

#include "chargepump/analysis.h"
#include "chargepump/loop_parts.h"
#include "chargepump/synthesis.h"
#include "cli/chargepump/cp_source.h"

namespace lokr::cli {

// kSynthesis: the filter the targets make (a design without targets takes the defaults).
// kAsGiven: the components where the design has them, else the filter its targets make.
enum class CpFilterFrom { kSynthesis, kAsGiven };

struct CpLoop {
  ChargePumpDesign design;  // with the components analysed
  chargepump::LoopParts parts;
  chargepump::Filter filter;
  std::optional<chargepump::Synthesis> synthesis;
  chargepump::Analysis analysis;
  // The analysis's warnings, then the synthesis's of other kinds.
  std::vector<chargepump::Warning> warnings;
};

// Throws UsageError (CpRefusal) for a loop the library refuses.
CpLoop MakeCpLoop(const CpSource& source, CpFilterFrom from);

}  // namespace lokr::cli
