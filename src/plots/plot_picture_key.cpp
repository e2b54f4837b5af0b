// The picture key of the graphics pages, and of the plot screen: the page shown (Bode
// plot or step response, in its current view) saved as NAME-bode.svg and NAME-bode.png
// (or -step).

#include <string>
#include <vector>

#include "core/failure.h"
#include "core/failure_text.h"
#include "files/config_files.h"
#include "files/new_files.h"
#include "pictures/plot_picture.h"
#include "plots/bode_plot.h"
#include "plots/picture_key.h"
#include "plots/plot_kit.h"

namespace lokr {

namespace {

constexpr int kMessageRow = 25;
constexpr int kMessageColour = 14;
constexpr int kErrorColour = 12;
constexpr double kMessageSeconds = 2;

}  // namespace

void SavePagePicture(App& app, std::string_view kind, const PictureRenderer& render) {
  std::string message;
  int colour = kMessageColour;
  try {
    pictures::PictureOptions options;
    options.closed_loop_times_n = ClosedLoopFactorSetting(app.plot_config);
    options.name = app.design_name.empty() ? "LOKR" : app.design_name;
    const PictureBytes bytes = render(options);
    const std::vector<std::string> names =
        WriteNumberedFiles(app.platform.folder, options.name + "-" + std::string(kind),
                           {{".svg", bytes.svg}, {".png", bytes.png}});
    message = "Picture saved as " + names.at(0) + " and " + names.at(1);
  } catch (const Failure& f) {
    message = "Error # " + std::to_string(f.number()) + "  " + FailureTextLine(f.number()) +
              "  - no picture saved";
    colour = kErrorColour;
  }
  // The message line over the page, alone on its row, then the page as it was.
  Console& con = app.con;
  GraphicsScreen& g = con.graphics();
  con.SaveScreen();
  if (message.size() > static_cast<size_t>(kTextColumns)) message.resize(kTextColumns);
  const int column = 1 + (kTextColumns - static_cast<int>(message.size())) / 2;
  plot::PlotText(g, kMessageRow, 1, colour, std::string(kTextColumns, ' '));
  plot::PlotText(g, kMessageRow, column, colour, message);
  con.Pause(kMessageSeconds);
  con.RestoreScreen();
}

void SavePlotPicture(App& app) {
  const bool step = app.plot_showing == 1;
  SavePagePicture(app, step ? "step" : "bode", [&](const pictures::PictureOptions& options) {
    const pictures::PlotPicture picture(
        step ? pictures::PlotKind::kStepResponse : pictures::PlotKind::kBode, app.ds,
        {app.start_decade, app.bode_view.db_span, app.bode_view.top_db}, options);
    return BothFormats(picture);
  });
}

}  // namespace lokr
