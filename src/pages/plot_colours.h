#pragma once
// The colours LOKR.CFG gives the plot pages, as set there.

#include "files/config_files.h"

namespace lokr {

// Each is checked where a page first draws in it: a colour outside 0..15 raises failure 5
// there, with the page drawn as far as it got.
struct PlotColours {
  float background;
  float grid;
};

inline PlotColours PlotColoursOf(const PlotConfig& config) {
  return {config.PlotBackground, config.GridColour};
}

}  // namespace lokr
