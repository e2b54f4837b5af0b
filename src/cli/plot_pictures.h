#pragma once
// lokr plot's pictures: the Bode plot, the step response, the tolerance histograms or the
// phase noise of a design as a picture file (SVG, PDF or PNG by its name), or the plot
// screen's own 640x350 page as PNG; and the request for one, read from the options.

#include <optional>
#include <string>

#include "cli/design_run.h"
#include "engine/design_state.h"
#include "noise/phase_noise.h"
#include "pictures/plot_picture.h"
#include "tolerance/tolerance_analysis.h"

namespace lokr::cli {

// The options as typed; empty texts were not given.
struct PlotOptionTexts {
  std::string output, size, theme, from, to;
  bool bode = false, step = false, screen = false;
  bool tolerance = false, noise = false;
};

struct PlotRequest {
  std::string output;
  pictures::PlotKind kind = pictures::PlotKind::kBode;
  // The picture of an analysis instead of the plot screen's: its options are the
  // analysis command's own.
  bool tolerance = false, noise = false;
  pictures::PictureFormat format = pictures::PictureFormat::kSvg;
  bool screen = false;
  pictures::PictureOptions options;
  std::optional<double> from_hz, to_hz;
};

// Checks every option before anything runs; throws UsageError naming the option.
PlotRequest PlotRequestOf(const PlotOptionTexts& texts);

// The file's bytes for the design the run finished; `name` goes into the title line.
// Numbered failures are raised as they happen.
std::string PlotBytes(const PlotRequest& request, const DesignRun& run, int closed_loop_times_n,
                      const std::string& name);

// The plot screen's graphics page as the screen shows it when the run's analysis is done,
// in its first view (then the step response when asked), with LOKR.CFG's plot colours
// from the current folder when it is there: PNG in the EGA palette.
std::string ScreenPagePng(const DesignRun& run, bool step_response);

// The pictures of the analyses, of their results for the design the run finished.
std::string TolerancePlotBytes(const PlotRequest& request, const ToleranceSettings& settings,
                               ToleranceResult result, const std::string& name);
std::string NoisePlotBytes(const PlotRequest& request, const DesignState& ds,
                           noise::PhaseNoiseResult result, const std::string& name);

}  // namespace lokr::cli
