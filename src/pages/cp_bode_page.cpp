#include "pages/cp_bode_page.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <string>

#include "chargepump/charge_pump_response.h"
#include "chargepump/open_loop.h"
#include "core/version.h"
#include "files/config_files.h"
#include "pages/page_kit.h"
#include "text/number_format.h"

namespace lokr {

namespace {

using plot::DottedLine;
using plot::PixelRound;
using plot::PlotLabel;
using plot::PlotText;

constexpr plot::PlotFrame kFrame{80, 560, 35, 287, 120, 42};
constexpr int kPlotHeight = 252;  // pixels of the full dB span and of 90 degrees
constexpr int kColumnsPerDecade = 120;

constexpr int kPhaseColour = 14;
constexpr int kOpenLoopColour = 12;
constexpr int kErrorColour = 10;
constexpr int kClosedLoopColour = 9;
constexpr int kCrossoverColour = 13;
constexpr int kComparisonColour = 11;

constexpr PlotLabel kLegends[] = {
    {2, 13, 11, kVersionText},
    {2, 46, 11, "CHARGE-PUMP BODE PLOT"},
    {3, 3, 15, "Deg"},
    {5, 2, 14, "PHASE"},
    {6, 1, 14, "MARGIN"},
    {10, 75, 12, "|G|"},
    {11, 75, 9, "|T|"},
    {13, 75, 10, "ERROR"},
    {22, 1, 13,
     "\x18"
     "F1"},
    {23, 1, 7, "SCRN DUMP"},
    {16, 1, 7, "Y SCALE "},
    {17, 3, 15, "\x18\x19"},
    {19, 1, 7, "X SCALE"},
    {20, 3, 15, "\x1B \x1A"},
    {8, 1, 7, "Markers"},
    {9, 3, 13, "fc"},
    {10, 3, 11, "fpfd"},
    {3, 8, 15, " 0"},
    {6, 8, 15, "15"},
    {9, 8, 15, "30"},
    {12, 8, 15, "45"},
    {15, 8, 15, "60"},
    {18, 8, 15, "75"},
    {21, 8, 15, "90"},
};

void DrawFrameAndGrid(GraphicsScreen& g, const PlotColours& colours) {
  const plot::PlotFrame& fr = kFrame;
  g.SetClip(fr.left, fr.top, fr.right, fr.bottom, ConfigColour(colours.background), 7);
  const int grid = ConfigColour(colours.grid);
  for (int k = 1; k <= 3; ++k) {
    const int x = fr.left + k * fr.x_division;
    DottedLine(g, x, fr.top, x, fr.bottom, grid);
  }
  for (int k = 1; k <= 5; ++k) {
    const int y = fr.top + k * fr.y_division;
    DottedLine(g, fr.left, y, fr.right, y, grid);
  }
}

void DrawLegends(GraphicsScreen& g, const BodeView& view) {
  for (const PlotLabel& l : kLegends) PlotText(g, l.row, l.column, l.colour, l.text);
  const double span = view.db_span;
  const double offset = view.top_db - span / 2;
  const struct {
    int row;
    const char* picture;
    double value;
  } labels[] = {
      {3, "#### dB", span / 2 + offset},   {6, "####", span / 3 + offset},
      {9, "####", span / 6 + offset},      {12, "####", offset},
      {15, "####", -span / 6 + offset},    {18, "####", -span / 3 + offset},
      {21, "#### dB", -span / 2 + offset},
  };
  for (const auto& l : labels)
    PlotText(g, l.row, 72, 15, UsingFormat(l.picture, static_cast<float>(l.value)));
}

// The decade lines' frequencies under them, each in the unit of its size.
void DrawFrequencyLabels(GraphicsScreen& g, int start_decade) {
  for (int k = 1; k <= 5; ++k) {
    const int exponent = k - 4 + start_decade;
    const char* unit = exponent >= 9   ? "GHZ"
                       : exponent >= 6 ? "MHZ"
                       : exponent >= 3 ? "KHZ"
                                       : " HZ";
    const int scaled = exponent >= 9   ? exponent - 9
                       : exponent >= 6 ? exponent - 6
                       : exponent >= 3 ? exponent - 3
                                       : exponent;
    std::string text = exponent < 0
                           ? UsingFormat(".####", static_cast<float>(std::pow(10.0, exponent)))
                           : std::to_string(static_cast<int>(std::pow(10.0, scaled)));
    text += unit;
    PlotText(g, 22, 7 + 15 * (k - 1), 11, text);
  }
}

void DrawKeyLegends(GraphicsScreen& g) {
  g.SetClip(80, 308, 220, 321, 0, 3);
  g.SetClip(244, 308, 400, 321, 0, 3);
  g.SetClip(424, 308, 564, 321, 0, 3);
  PlotText(g, 23, 12, 6, "P  Save Picture");
  PlotText(g, 23, 33, 6, "PgUp/Dn");
  PlotText(g, 23, 41, 6, "Mag Shift");
  PlotText(g, 23, 55, 6, "<CR> FOR RESULTS");
}

double Db(double magnitude) { return 20 * std::log10(magnitude); }

// A row of the plot, held to the integers the drawing calls take.
int GainRow(const BodeView& view, double db) {
  const double zero = view.top_db / view.db_span * kPlotHeight + kFrame.top;
  return PixelRound(-db / view.db_span * kPlotHeight + zero);
}

int PhaseRow(double margin_deg) {
  return PixelRound(std::clamp(margin_deg, -540.0, 540.0) * kPlotHeight / 90 + kFrame.top);
}

double ColumnHz(int start_decade, int column) {
  return std::pow(10.0, start_decade - 3 + static_cast<double>(column) / kColumnsPerDecade);
}

// Seven pixels across each curve and eleven at the bottom edge, at a marked frequency.
void Marker(GraphicsScreen& g, int x, std::initializer_list<int> rows, int colour) {
  for (int y : rows) g.Line(x, y - 3, x, y + 3, colour);
  g.Line(x, 277, x, kFrame.bottom, colour);
}

}  // namespace

int CpStartDecade(double fc_hz) {
  if (!(fc_hz >= 1)) return 1;
  return static_cast<int>(std::floor(std::log10(fc_hz))) + 1;
}

double CpPlotFromHz(int start_decade) { return std::pow(10.0, start_decade - 3); }
double CpPlotToHz(int start_decade) { return std::pow(10.0, start_decade + 1); }

void DrawCpBodePage(GraphicsScreen& g, const chargepump::LoopParts& parts,
                    const chargepump::Filter& filter, double fc_hz, const BodeView& view,
                    int start_decade, const PlotColours& colours) {
  g.Clear(0);
  DrawFrameAndGrid(g, colours);
  DrawLegends(g, view);
  const chargepump::ChargePumpResponse response(parts, filter);
  const chargepump::OpenLoop open_loop(parts, chargepump::FactorImpedance(filter));
  const int width = kFrame.right - kFrame.left;
  const int fc_column = PixelRound((std::log10(fc_hz) - (start_decade - 3)) * kColumnsPerDecade);
  const int fpfd_column =
      PixelRound((std::log10(parts.fpfd) - (start_decade - 3)) * kColumnsPerDecade);
  for (int column = 0; column <= width; ++column) {
    const double f = ColumnHz(start_decade, column);
    const loop::Complex G = response.OpenLoop(f);
    const int x = kFrame.left + column;
    // The phase margin 180 + arg G, followed from the two integrators' -180 degrees.
    const int phase = PhaseRow(open_loop.PhaseAbove180Rad(f) * 180 / std::numbers::pi);
    const int open = GainRow(view, Db(std::abs(G)));
    const int closed = GainRow(view, Db(std::abs(loop::ClosedLoopTransfer(G))));
    const int error = GainRow(view, Db(std::abs(loop::ErrorTransfer(G))));
    g.SetPixel(x, phase, kPhaseColour);
    g.SetPixel(x, open, kOpenLoopColour);
    g.SetPixel(x, error, kErrorColour);
    g.SetPixel(x, closed, kClosedLoopColour);
    if (column == fc_column) Marker(g, x, {phase, open, closed, error}, kCrossoverColour);
    if (column == fpfd_column) Marker(g, x, {phase, open, closed, error}, kComparisonColour);
  }
  DrawFrequencyLabels(g, start_decade);
  DrawKeyLegends(g);
}

}  // namespace lokr
