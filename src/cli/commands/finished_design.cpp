#include "cli/commands/finished_design.h"

#include "cli/command_output.h"
#include "cli/design_json.h"
#include "cli/text_output.h"
#include "core/failure.h"

namespace lokr::cli {

int RunToResults(const std::string& command, const DesignOptions& design, bool json,
                 const FinishDesign& finish) {
  Json inputs;
  const DesignRun run = RunDesign(design, inputs);
  ReportWarnings(run);
  if (run.failure) {
    if (json) PrintJson(DesignJson(command, inputs, run));
    return ReportFailure(*run.failure);
  }
  if (!run.completed()) {
    if (json)
      PrintJson(DesignJson(command, inputs, run));
    else
      Print(DesignText(run));
    return 3;
  }
  try {
    return finish(inputs, run);
  } catch (const Failure& f) {
    return ReportFailure(f.number());
  }
}

}  // namespace lokr::cli
