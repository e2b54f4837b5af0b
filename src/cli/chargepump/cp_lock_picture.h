#pragma once
// A lock run's picture, `-o FILE` with --size and --theme as `lokr plot` reads them: the
// chart made of the run's samples and figures, written whole over FILE.

#include <CLI/CLI.hpp>
#include <optional>
#include <string>

#include "cli/chargepump/cp_lock_options.h"
#include "cli/plot_pictures.h"
#include "engine/design_state.h"
#include "lock/lock_result.h"
#include "lock/lock_tracker.h"
#include "pictures/lock_picture.h"

namespace lokr::cli {

struct LockPictureTexts {
  std::string output, size, theme;
};

struct LockPictureRequest {
  std::optional<PlotRequest> plot;
  bool wanted() const { return plot.has_value(); }
};

void AddLockPictureOptions(CLI::App& sub, LockPictureTexts& a);

// Checked before anything runs; throws UsageError naming the option.
LockPictureRequest LockPictureRequestOf(const LockPictureTexts& a);

// The run's chart; its caption has the lock time, slips, phase offset and overshoot.
pictures::LockChart LockChartOf(const lock::LockCriteria& criteria, const lock::LockResult& r,
                                const std::string& title);

// The active loop's run on a finished design drawn as `lokr plot --lock` asks; the
// simulation's refusals are UsageErrors naming the option.
std::string ActiveLockPlotBytes(const PlotRequest& request, const CpLockTexts& run_options,
                                const DesignState& ds, const std::string& name);

// Writes the picture; a file that cannot be written is reported as its failure (status 1).
int WriteLockPicture(const LockPictureRequest& request, const pictures::LockChart& chart);

}  // namespace lokr::cli
