#pragma once
// The command line's arguments: the options of each sub-command, registered with CLI11,
// and the values read from their text. Every reader throws UsageError naming the option.

#include <CLI/CLI.hpp>
#include <array>
#include <map>
#include <optional>
#include <span>
#include <string>

#include "cli/parameters.h"
#include "cli/usage_error.h"
#include "core/wall_time.h"

namespace lokr::cli {

// A numbered failure met before the design ran (a file that cannot be read); `what` names
// the option and file when there may be more than one.
struct EarlyFailure {
  int number;
  std::string what;
};

// Where the design comes from when no file is named.
enum class Source { kNewDesign, kOldDesign };

// lokr standard's own options, as typed.
struct StandardArgs {
  std::string series = "E24";
  bool snap_r2 = false;
  std::string pick;
};

// lokr tolerance's own options, as typed; empty ones take the entry screen's test values.
struct ToleranceArgs {
  std::string r_tol, c_tol, kv_tol, kd_tol, trials, seed, spread, pm_limit, threads;
};

// lokr noise's own options, as typed; empty ones take the entry screen's test values.
struct NoiseArgs {
  std::string vco, vco_file, ref, ref_file, pd_floor, en, in, temp, band;
};

struct Args {
  std::string command;
  Source source = Source::kNewDesign;
  std::map<std::string, std::string> values;  // option -> the text typed
  std::string detector, standard, file, json_in, output_name;
  std::string from, to, points;
  bool json = false, csv = false, accept_corrections = false;
  bool printer = false;
  std::string at;
  // plot: the picture file, its size and theme, which plot, or the screen's page.
  std::string picture_file, size, theme;
  bool bode = false, step = false, screen = false;
  bool tolerance_plot = false, noise_plot = false;
  StandardArgs choice;
  ToleranceArgs tolerance;
  NoiseArgs noise;
};

// Registers the options of a.command on its sub-command.
void AddOptions(CLI::App& sub, Args& a);

// A parameter's value, typed or its sample value.
float ValueOf(const Args& a, const Parameter& p);
float DetectorOf(const Args& a);
std::array<float, 4> StandardOf(const Args& a);
// NAME or NAME.LKR under the design-file name rules: the file name with its extension.
std::string DesignFileName(const std::string& option, const std::string& typed);
float HertzOf(const std::string& option, const std::string& text);
// A value in `unit`, any sign.
float ValueIn(const std::string& option, const std::string& text, Unit unit);
// A whole number in decimal digits from `lowest` to `highest`.
unsigned long long WholeNumberOf(const std::string& option, const std::string& text,
                                 unsigned long long lowest, unsigned long long highest);
WallTime WallTimeOf(const std::string& text);

// The sweep's other grid, when --from, --to or --points asks for one; unset ends are
// filled in by the caller.
struct GridRequest {
  std::optional<float> from_hz, to_hz;
  int points = 0;  // 0: the default count
};
std::optional<GridRequest> GridOf(const Args& a);

}  // namespace lokr::cli
