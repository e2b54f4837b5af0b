// The step-response page: the loop's phase error after a frequency step and after a
// phase step, from the second-order equations in DF and WN, over ten units of WN*t.

#include "pages/step_page.h"

#include <cmath>
#include <string>

#include "core/checked_math.h"
#include "core/version.h"
#include "engine/step_response.h"
#include "files/config_files.h"
#include "pages/page_kit.h"
#include "text/number_format.h"

namespace lokr {

namespace {

using plot::DottedLine;
using plot::PixelRound;
using plot::PlotLabel;
using plot::PlotText;

constexpr plot::PlotFrame kStepFrame{84, 564, 35, 287, 120, 42};
constexpr int kUnitPixels = kStepPointsPerUnit;  // one unit of WN*t: 0.4 of an x division
constexpr int kGridRowPixels = 21;               // half a y division
constexpr int kZeroRow = 203;

constexpr int kFrequencyStepColour = 14;
constexpr int kPhaseStepColour = 10;

// Character 247 is the approximately-equal sign, 233 the theta, 127 the delta-like
// house sign and 24 the up arrow.
constexpr PlotLabel kStepLegends[] = {
    {2, 14, 11, kVersionText},
    {2, 54, 11, "\xF7 STEP RESPONSE"},
    {4, 17, 14, "3rd Order Approximation using 2nd Order Equations."},
    // Left scale: the frequency-step curve.
    {3, 8, 14, ".8"},
    {6, 8, 14, ".6"},
    {9, 8, 14, ".4"},
    {12, 8, 14, ".2"},
    {15, 7, 14, "0.0"},
    {18, 7, 14, "-.2"},
    {21, 7, 14, "-.4"},
    // Right scale: the phase-step curve.
    {3, 73, 10, "1.6"},
    {6, 73, 10, "1.2"},
    {9, 73, 10, " .8"},
    {12, 73, 10, " .4"},
    {15, 73, 10, "0.0"},
    {18, 73, 10, "-.4"},
    {21, 73, 10, "-.8"},
    // Time axis in units of WN*t.
    {22, 11, 15, "0"},
    {22, 23, 15, "2"},
    {22, 35, 15, "4"},
    {22, 47, 15, "6"},
    {22, 59, 15, "8"},
    {22, 71, 15, "10"},
    {13, 1, 7,
     "\xE9"
     "e(T)/"},
    {14, 1, 7,
     "\x7F"
     "W/Wn"},
    {11, 2, 15, "Freq."},
    {11, 73, 15, "Phase"},
    {13, 73, 7,
     "\xE9"
     "e(T)/\x7F\xE9"},
    {22, 1, 13,
     "\x18"
     "F1"},
    {23, 1, 7, "SCRN DUMP"},
};

void DrawFrameAndGrid(GraphicsScreen& g, const PlotColours& colours) {
  const plot::PlotFrame& fr = kStepFrame;
  g.SetClip(fr.left, fr.top, fr.right, fr.bottom, ConfigColour(colours.background), 7);
  const int grid = ConfigColour(colours.grid);
  for (int a = 1; a <= 9; ++a) {
    const int x = fr.left + kUnitPixels * a;
    DottedLine(g, x, fr.top, x, fr.bottom, grid);
  }
  for (int b = 1; b <= 11; ++b) {
    const int y = fr.top + kGridRowPixels * b;
    DottedLine(g, fr.left, y, fr.right, y, grid);
  }
  g.Line(fr.left, kZeroRow, fr.right, kZeroRow, 12);
}

void DrawCurves(const DesignState& ds, GraphicsScreen& g) {
  int x = kStepFrame.left;
  for (int i = 1; i <= kStepResponsePoints; ++i, ++x) {
    const StepResponsePoint p = StepResponseAt(ds, i);
    const float ya = Store(202 - Real{p.frequency_step} * 6283 / 1740);
    const float yb = Store(202 - Real{p.phase_step} * 6283 / 3010);
    g.SetPixel(x, PixelRound(ya), kFrequencyStepColour);
    g.SetPixel(x, PixelRound(yb), kPhaseStepColour);
  }
}

std::string LockInTimeText(float tl) {
  if (tl < Lit(0.001f)) return UsingFormat("     TL = ###.### uS", Store(Real{tl} * 1000000));
  if (tl < 1) return UsingFormat("     TL = ###.### mS", Store(Real{tl} * 1000));
  return UsingFormat("     TL = ###.###  S", tl);
}

}  // namespace

void DrawStepPage(GraphicsScreen& g, const DesignState& ds, const PlotColours& colours) {
  DrawFrameAndGrid(g, colours);
  for (const PlotLabel& l : kStepLegends) PlotText(g, l.row, l.column, l.colour, l.text);
  DrawCurves(ds, g);

  // Key legends and the figures' box; the last box stays the clip rectangle.
  g.SetClip(80, 308, 220, 321, 0, 3);
  g.SetClip(360, 68, 540, 98, 0, 3);
  g.SetClip(424, 308, 564, 321, 0, 3);
  PlotText(g, 6, 47, 15, "Damping \xF7" + UsingFormat(" ###.###", ds.DF));
  PlotText(g, 7, 47, 15, LockInTimeText(ds.TL));
  PlotText(g, 23, 12, 6, "TAB Toggle Plots");
  PlotText(g, 23, 32, 7, "TL (Time Constants)");
  PlotText(g, 23, 55, 6, "<CR> FOR RESULTS");
}

}  // namespace lokr
