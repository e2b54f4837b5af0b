#include "cli/options/analysis_flags.h"

namespace lokr::cli {

void AddAnalysisFlags(CLI::App& sub, AnalysisFlags& a) {
  sub.add_flag("--accept-corrections", a.accept_corrections,
               "apply the corrections the warnings offer with F10 (KO x 10, KA / BWR) instead of "
               "going on as after Enter");
}

}  // namespace lokr::cli
