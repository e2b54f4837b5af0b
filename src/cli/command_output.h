#pragma once
// What every command writes besides its figures: the warnings and failures on standard
// error, and the bytes of its output.

#include <string>

#include "cli/design_run.h"

namespace lokr::cli {

void Print(const std::string& text);
// "lokr: warning N: meaning" a line, and where the design stopped.
void ReportWarnings(const DesignRun& run);
// "lokr: error N: text" (and `what`, the file or value it concerns, when given); returns
// the exit status 1.
int ReportFailure(int number, const std::string& what = "");

}  // namespace lokr::cli
