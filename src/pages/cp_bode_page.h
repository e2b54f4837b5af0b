#pragma once
// The Bode plot page of a charge-pump loop on the graphics screen, in the look of the
// active loop's page: the same plot rectangle and dotted grid in the LOKR.CFG colours, the
// phase margin on the left scale (0 to 90 degrees), the open loop, the closed loop and the
// error transfer in dB on the right scale of the view, the crossover and the comparison
// frequency marked, four decades from the start decade. Double precision; it knows no
// screen.

#include "chargepump/filter.h"
#include "chargepump/loop_parts.h"
#include "pages/bode_view.h"
#include "pages/plot_colours.h"
#include "platform/graphics_screen.h"

namespace lokr {

// The decade the plot starts at for a crossover: its number of integer digits (1 below
// 1 Hz), as the active loop's plot starts at its bandwidth's.
int CpStartDecade(double fc_hz);

// The lowest and highest frequency of the page at a start decade: 10^(D-3) to 10^(D+1).
double CpPlotFromHz(int start_decade);
double CpPlotToHz(int start_decade);

// Clears the page and draws it whole.
void DrawCpBodePage(GraphicsScreen& g, const chargepump::LoopParts& parts,
                    const chargepump::Filter& filter, double fc_hz, const BodeView& view,
                    int start_decade, const PlotColours& colours);

}  // namespace lokr
