#pragma once
// A design taken through the design flow's steps (engine/design_flow.h) as the screens
// take it, its questions answered from the inputs: each warning box as Enter (or F10
// where the user allowed corrections), and what the screens would have shown recorded.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/bode_sweep.h"
#include "engine/design_entry.h"
#include "engine/design_state.h"
#include "files/design_file.h"

namespace lokr::cli {

struct RunOptions {
  bool accept_corrections = false;
  int closed_loop_times_n = 0;  // LOKR.CFG's setting as used
};

// The values of parameter entry by field (1..10, index 0 unused), the detector type
// chosen after KD, and the component screen's choice.
struct NewDesignInputs {
  std::array<float, kParameterFields + 1> field{};
  float detector_type = 1;
  float r2_ohm = 0;
  std::optional<std::array<float, 4>> standard;  // R1, C1, R2, C2
};

// The old-design values in the order they are typed (see OldValue), and the detector.
struct OldDesignInputs {
  std::array<float, kOldValues> value{};
  float detector_type = 1;
};

struct WarningEvent {
  int code = 0;
  bool corrected = false;  // the F10 correction was applied
};

struct DesignRun {
  DesignState ds;
  std::vector<WarningEvent> warnings;
  int stopped_at_warning = 0;  // 3 or 6: the screens would leave the flow there
  std::optional<int> failure;  // a numbered failure ended the run
  float start_decade = 0;
  std::vector<BodePoint> sweep;  // the last sweep's 500 points
  bool completed() const { return stopped_at_warning == 0 && !failure; }
};

DesignRun RunNewDesign(const NewDesignInputs& in, const RunOptions& options);
DesignRun RunOldDesign(const OldDesignInputs& in, const RunOptions& options);
// A design read from a file (or its JSON), as the load screen applies it.
DesignRun RunLoadedDesign(const DesignValues& values, const RunOptions& options);

// The same designs only as far as their components, before the Bode plot: a new design
// where the component screen stands (its typed standard values, if any, in place), a
// loaded one with its own components analysed. What standard values are chosen around.
DesignRun RunNewDesignToComponents(const NewDesignInputs& in, const RunOptions& options);
DesignRun RunLoadedDesignToComponents(const DesignValues& values, const RunOptions& options);

// The meaning of a warning in one line, and the correction F10 applies (warnings.h).
std::string WarningMeaning(int code);
std::string CorrectionText(int code);

}  // namespace lokr::cli
