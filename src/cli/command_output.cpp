#include "cli/command_output.h"

#include <cstdio>

#include "core/failure_text.h"

namespace lokr::cli {

void Print(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stdout); }

void ReportWarnings(const DesignRun& run) {
  for (const WarningEvent& w : run.warnings) {
    std::string line = "lokr: warning " + std::to_string(w.code) + ": " + WarningMeaning(w.code);
    if (w.corrected) line += " (corrected: " + CorrectionText(w.code) + ")";
    std::fprintf(stderr, "%s\n", line.c_str());
  }
  if (run.stopped_at_warning)
    std::fprintf(stderr, "lokr: stopped at warning %d: the design needs other values\n",
                 run.stopped_at_warning);
}

int ReportFailure(int number, const std::string& what) {
  std::string line = "lokr: error " + std::to_string(number) + ": " + FailureTextLine(number);
  if (!what.empty()) line += " (" + what + ")";
  std::fprintf(stderr, "%s\n", line.c_str());
  return 1;
}

}  // namespace lokr::cli
