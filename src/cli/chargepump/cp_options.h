#pragma once
// The options that give a `lokr cp` command its loop: the filter's kind, the loop's parts,
// the targets a synthesis takes (as `cp design`) or the components (as `cp analyze`), the
// leakage current; or a charge-pump design file NAME.LKP or a design as `--json` writes
// it. Every value in double precision, with the suffixes and units the command line reads.

#include <CLI/CLI.hpp>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/options/option_texts.h"
#include "cli/value_parser.h"
#include "files/charge_pump_design.h"

namespace lokr::cli {

enum class CpGroup { kLoop, kTarget, kComponent };

// A value as an option: its key in the design file and the JSON, its unit, its default
// (none where a value is not needed) and its help.
struct CpValue {
  std::string_view key;
  std::string_view option;  // without the dashes
  Unit unit;
  CpGroup group;
  std::optional<double> ChargePumpInputs::*input;
  std::optional<double> default_value;
  std::string_view meaning;
  std::string_view range = "";  // beside the unit in the help
  std::string_view note = "";   // after it
};

std::span<const CpValue> CpValues();

// The option that gives a key ("icp_a" -> "--icp", "form" -> "--active").
std::string CpOptionOf(std::string_view key);

// What a command takes: the targets, the components or both.
struct CpOptionSet {
  bool targets = false;
  bool components = false;
};

// As typed; empty texts were not given.
struct CpLoopOptions {
  CpOptionSet set;
  std::string order;
  bool active = false;
  OptionTexts values;   // key -> text
  std::string file;     // NAME or NAME.LKP, with its folder if given
  std::string json_in;  // a file or - (standard input)
};

// --order, --active, the loop's parts and --leakage, then the targets and the components
// as `set` asks, the positional NAME.LKP and --json-in.
void AddCpLoopOptions(CLI::App& sub, CpLoopOptions& a, CpOptionSet set);

// Whether any value of the kind, the loop, the targets or the components was typed.
bool AnyCpValueTyped(const CpLoopOptions& a);
bool AnyCpTargetTyped(const CpLoopOptions& a);
bool AnyCpComponentTyped(const CpLoopOptions& a);

// The values typed, read. Throws UsageError naming the option.
ChargePumpInputs TypedCpInputs(const CpLoopOptions& a);

}  // namespace lokr::cli
