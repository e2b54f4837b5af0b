#pragma once
// Pieces the plot screens share: those of the pages (pages/page_kit.h) and the plot
// colours of the screens' configuration.

#include "files/config_files.h"
#include "pages/page_kit.h"
#include "pages/plot_colours.h"
#include "screens/app.h"

namespace lokr::plot {

// The configured plot colours as used; a colour outside 0..15 raises failure 5.
inline int PlotBackgroundColour(const App& app) {
  return ConfigColour(app.plot_config.PlotBackground);
}
inline int PlotGridColour(const App& app) { return ConfigColour(app.plot_config.GridColour); }

// The same colours for a page's painter, which checks each where it first draws in it.
inline PlotColours PlotColoursOf(const App& app) { return lokr::PlotColoursOf(app.plot_config); }

}  // namespace lokr::plot
