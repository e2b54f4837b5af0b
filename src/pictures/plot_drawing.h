#pragma once
// The two drawings of PlotPicture, each on a canvas of the layout's size.

#include <string>
#include <vector>

#include "engine/design_state.h"
#include "pictures/canvas.h"
#include "pictures/picture_layout.h"
#include "pictures/picture_theme.h"
#include "pictures/plot_curves.h"

namespace lokr::pictures {

struct PlotView;

void DrawBodePicture(Canvas& c, const PictureLayout& layout, const ThemeLook& look,
                     const DesignState& ds, const PlotView& view, const BodeCurves& curves,
                     int closed_loop_times_n, const std::string& name);

void DrawStepPicture(Canvas& c, const PictureLayout& layout, const ThemeLook& look,
                     const DesignState& ds, const std::vector<StepResponsePoint>& points,
                     const std::string& name);

// The figures every caption block begins and ends with.
std::vector<CaptionLine> LoopFigures(const DesignState& ds);
std::vector<CaptionLine> ComponentFigures(const DesignState& ds);

// Coordinates far outside the picture are held a few picture sizes away, so a curve
// that leaves the plot still leaves it at the right slope.
double HeldCoordinate(double v, double low, double high);

}  // namespace lokr::pictures
