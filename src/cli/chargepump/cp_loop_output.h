#pragma once
// What `lokr cp design` and `lokr cp analyze` print of a loop: its values, what the filter
// realises and the analysis's figures, as text or as one JSON object; its warnings on
// standard error.

#include <string>

#include "cli/chargepump/cp_loop.h"
#include "cli/chargepump/cp_source.h"
#include "cli/json_writer.h"

namespace lokr::cli {

// "command" is the sub-command as typed ("cp design").
Json CpLoopJson(const std::string& command, const CpSource& source, const CpLoop& loop);
std::string CpLoopText(const CpLoop& loop);

// "lokr cp design: warning: text" a line.
void ReportCpWarnings(const std::string& command, const CpLoop& loop);

}  // namespace lokr::cli
