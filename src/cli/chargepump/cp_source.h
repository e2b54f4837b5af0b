#pragma once
// Where a `lokr cp` command's loop comes from: the values typed, a charge-pump design
// file or a design as JSON; and how a refusal names a value of each.

#include <string>
#include <string_view>

#include "cli/chargepump/cp_options.h"
#include "cli/json_writer.h"
#include "cli/usage_error.h"
#include "files/charge_pump_design.h"

namespace lokr::cli {

struct CpOrigin {
  enum class Kind { kOptions, kFile, kJsonIn };
  Kind kind = Kind::kOptions;
  std::string name;  // the file (NAME.LKP) or --json-in's FILE|-
};

// A refusal of the value `key`: by its option where it was typed ("--t31: ..."), else by
// the file and the key ("LOOP.LKP: t31: ...", "--json-in: t31: ...").
UsageError CpRefusal(const CpOrigin& origin, std::string_view key, const std::string& reason);

struct CpSource {
  ChargePumpDesign design;
  CpOrigin origin;
  Json inputs;  // the design as given (defaults filled in), or the file or JSON read
};

// NAME or NAME.LKP under the design-file name rules: the file name with its extension.
// Throws UsageError naming `option`.
std::string ChargePumpFileName(const std::string& option, const std::string& typed);

// Throws UsageError for a bad value, values typed beside a file, or a file or JSON that
// describes no design (with the line), and EarlyFailure for a file that cannot be read.
CpSource ReadCpSource(const CpLoopOptions& a);

}  // namespace lokr::cli
