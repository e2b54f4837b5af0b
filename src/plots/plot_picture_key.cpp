// The picture key of the plot screen: the page shown (Bode plot or step response, in its
// current view) saved as NAME-bode.svg and NAME-bode.png (or -step) in the current
// folder, never over an existing file; a line on the plot says what was written.

#include <string>
#include <vector>

#include "core/failure.h"
#include "core/failure_text.h"
#include "files/config_files.h"
#include "files/new_files.h"
#include "pictures/plot_picture.h"
#include "plots/bode_plot.h"
#include "plots/plot_kit.h"

namespace lokr {

namespace {

constexpr int kMessageRow = 25;
constexpr int kMessageColour = 14;
constexpr int kErrorColour = 12;
constexpr double kMessageSeconds = 2;

std::vector<std::string> WritePictures(const App& app) {
  using namespace pictures;
  const bool step = app.plot_showing == 1;
  PictureOptions options;
  options.closed_loop_times_n = ClosedLoopFactorSetting(app.plot_config);
  options.name = app.design_name.empty() ? "LOKR" : app.design_name;
  const PlotPicture picture(step ? PlotKind::kStepResponse : PlotKind::kBode, app.ds,
                            {app.start_decade, app.ds.dbSpan, app.ds.zeroDbY}, options);
  return WriteNumberedFiles(app.platform.folder, options.name + (step ? "-step" : "-bode"),
                            {{".svg", picture.Render(PictureFormat::kSvg)},
                             {".png", picture.Render(PictureFormat::kPng)}});
}

}  // namespace

void SavePlotPicture(App& app) {
  std::string message;
  int colour = kMessageColour;
  try {
    const std::vector<std::string> names = WritePictures(app);
    message = "Picture saved as " + names.at(0) + " and " + names.at(1);
  } catch (const Failure& f) {
    message = "Error # " + std::to_string(f.number()) + "  " + FailureTextLine(f.number()) +
              "  - no picture saved";
    colour = kErrorColour;
  }
  // The message line over the plot, then the plot as it was.
  Console& con = app.con;
  GraphicsScreen& g = con.graphics();
  con.SaveScreen();
  if (message.size() > 80) message.resize(80);
  const int column = 1 + (80 - static_cast<int>(message.size())) / 2;
  plot::PlotText(g, kMessageRow, column, colour, message);
  con.Pause(kMessageSeconds);
  con.RestoreScreen();
}

}  // namespace lokr
