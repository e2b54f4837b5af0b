#pragma once
// A design run as one JSON object (documented in docs/command-line.md), and the design
// read back from such an object.

#include "cli/design_run.h"
#include "cli/json_writer.h"
#include "cli/usage_error.h"
#include "files/design_file.h"

namespace lokr::cli {

// `inputs` holds the values as given, keyed as documented; the rest comes from the run.
Json DesignJson(const std::string& command, const Json& inputs, const DesignRun& run);
// Its first keys alone: program, command, inputs, status, warnings, stopped_at_warning,
// failure.
Json RunStatusJson(const std::string& command, const Json& inputs, const DesignRun& run);
// {number, text} of a numbered failure.
Json FailureJson(int number);

// The "design" object's 13 values in design-file order. Throws UsageError, without an
// option, naming the key.
DesignValues DesignValuesFromJson(const Json& object);

}  // namespace lokr::cli
