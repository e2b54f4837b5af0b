#pragma once
// lokr plot: the Bode plot or the step response of a design as a picture file (SVG, PDF
// or PNG by its name), or the plot screen's own 640x350 page as PNG.

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "cli/design_run.h"
#include "engine/design_state.h"
#include "pictures/plot_picture.h"

namespace lokr::cli {

// The plot screen's graphics page of a finished design as PNG bytes. The screens draw
// it, so the program hands the command line a writer from above (see app/main.cpp).
using ScreenPageWriter =
    std::function<std::string(const DesignState& ds, float start_decade, bool step_response)>;

// The options as typed; empty texts were not given.
struct PlotOptionTexts {
  std::string output, size, theme, from, to;
  bool bode = false, step = false, screen = false;
};

struct PlotRequest {
  std::string output;
  pictures::PlotKind kind = pictures::PlotKind::kBode;
  pictures::PictureFormat format = pictures::PictureFormat::kSvg;
  bool screen = false;
  pictures::PictureOptions options;
  std::optional<double> from_hz, to_hz;
};

// A bad option; the message starts with the option's name.
struct BadPlotOption : std::invalid_argument {
  using std::invalid_argument::invalid_argument;
};

// Checks every option before anything runs.
PlotRequest PlotRequestOf(const PlotOptionTexts& texts);

// The file's bytes for the design the run finished; `name` goes into the title line.
// Numbered failures are raised as they happen.
std::string PlotBytes(const PlotRequest& request, const DesignRun& run, int closed_loop_times_n,
                      const std::string& name, const ScreenPageWriter& screen_page);

}  // namespace lokr::cli
