#pragma once
// The Bode plot's page on the graphics screen, drawn from a design, the dB view, the
// start decade, the plot colours and the sweep's points; it knows no screen.
//
// The page is drawn in three phases, in the order the analysis forms what they show: the
// frame before the sweep, each point as it is swept, the labels after the figures. The
// plot screen draws them from the analysis's hooks, so that a warning box stands over the
// page as far as it is drawn; a finished analysis is drawn whole by DrawBodePage.

#include <span>

#include "engine/bode_sweep.h"
#include "engine/design_state.h"
#include "pages/bode_rows.h"
#include "pages/bode_view.h"
#include "pages/plot_colours.h"
#include "platform/graphics_screen.h"

namespace lokr {

// On a clear page: the plot rectangle in the background colour, its grid, the legends and
// the dB scale of the view. Returns the view's rows for the points.
BodeRows DrawBodeFrame(GraphicsScreen& g, const BodeView& view, const PlotColours& colours);

// A point of the sweep with the gains of its four curves in dB, as the page draws them.
// They do not depend on the view: formed once, they draw the point in every view.
struct BodeTracePoint {
  BodePoint point;
  TracedGain open_loop, noise, closed_loop, filter;
};

// A gain of zero raises failure 5 (its dB).
BodeTracePoint TraceOf(const BodePoint& p);

// One point of the sweep: the five curves, and the markers of the unity-gain point, the
// filter's corners, the reference and the band from the filter zero to its second pole
// (F1, F2, F3 and FR of `ds`).
void DrawBodePoint(GraphicsScreen& g, const DesignState& ds, const BodeRows& rows,
                   const BodeTracePoint& t);
// The same for a point not traced yet.
void DrawBodePoint(GraphicsScreen& g, const DesignState& ds, const BodeRows& rows,
                   const BodePoint& p);

// The frequencies of the decade lines from the start decade, and the key legends; the
// last key legend's box stays the clip rectangle.
void DrawBodeLabels(GraphicsScreen& g, float start_decade);

// The whole page on a clear screen: `ds` as the analysis left it and `sweep` the points
// of its last pass, at the decade it swept, traced or not.
void DrawBodePage(GraphicsScreen& g, const DesignState& ds, const BodeView& view,
                  float start_decade, const PlotColours& colours, std::span<const BodePoint> sweep);
void DrawBodePage(GraphicsScreen& g, const DesignState& ds, const BodeView& view,
                  float start_decade, const PlotColours& colours,
                  std::span<const BodeTracePoint> sweep);

}  // namespace lokr
