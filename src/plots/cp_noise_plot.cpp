/*
 * Draws a charge-pump loop's phase-noise page from an analysis already made. ScaleFor fits a
 * NoisePlotScale to the result, and the decade lines, the band bar, the fc line and the curves are
 * all placed through it, which keeps them aligned. DrawCpNoisePlot draws the frame first, then the
 * figures with their markers, then the curves, so that the curves lie over the markers. The result
 * must hold at least one point, since the scale reads the first and the last.
 */
#include "plots/cp_noise_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "core/version.h"
#include "plots/phase_noise_plot.h"
#include "plots/plot_kit.h"
#include "text/number_format.h"

namespace lokr {

namespace {

using plot::DottedLine;
using plot::PixelRound;
using plot::PlotText;

// The height from 35 to 287 is 252 pixels, six divisions of 42. DrawFrame counts on that for its
// five inner lines and seven level labels.
constexpr plot::PlotFrame kFrame{80, 560, 35, 287, 0, 42};
constexpr int kLegendColumn = 72;
constexpr int kDbPerDivision = 20;
constexpr int kBandBarTop = 284;

struct Curve {
  std::string_view column;
  int colour;
  std::string_view legend;
};
// The total last, over its parts.
constexpr Curve kCurves[] = {
    {"filter", kCpNoiseFilterColour, "FILTER"},
    {"pll_floor", kCpNoiseFloorColour, "PLL FLOOR"},
    {"pll_flicker", kCpNoiseFlickerColour, "FLICKER"},
    {"reference", kCpNoiseReferenceColour, "REF"},
    {"vco", kCpNoiseVcoColour, "VCO"},
    {"mash", kCpNoiseMashColour, "MASH"},
    {noise::kTotalColumn, kCpNoiseTotalColour, "TOTAL"},
};

// The format must take exactly one double. Output longer than the buffer is cut, not written past
// its end.
std::string Printed(const char* format, double v) {
  char text[64];
  std::snprintf(text, sizeof text, format, v);
  return text;
}

// A frequency in 8 characters, in the unit of its size.
std::string FrequencyText(double f_hz) {
  // Units are tried from the largest down, so the first one the value reaches is used: 2.5e6 is
  // written as 2.5 in MHZ.
  if (f_hz >= 1e9) return UsingFormatDouble("###.#GHZ", f_hz / 1e9);
  if (f_hz >= 1e6) return UsingFormatDouble("###.#MHZ", f_hz / 1e6);
  if (f_hz >= 1e3) return UsingFormatDouble("###.#KHZ", f_hz / 1e3);
  return UsingFormatDouble("###.# HZ", f_hz);
}

std::string DecadeText(int exponent) {
  const char* units[] = {"HZ", "KHZ", "MHZ", "GHZ"};
  // Every three powers of ten move one unit up: exponent 4 gives step 1 and 10 to the power 1, so
  // "10KHZ". The clamp keeps the index inside the table, and an exponent of 12 therefore reads
  // "1000GHZ".
  const int step = std::clamp(exponent / 3, 0, 3);
  return Printed("%.0f", std::pow(10.0, exponent - 3 * step)) + units[step];
}

// A source counts as on once a single point rises above the floor constant. The comparison is
// strict, so a column that lies exactly on the floor throughout counts as off.
bool IsOn(const noise::PhaseNoiseResult& r, std::size_t k) {
  return std::any_of(r.points.begin(), r.points.end(), [k](const noise::NoisePoint& p) {
    return p.dbc_hz[k] > noise::kNoiseFloorDbcHz;
  });
}

NoisePlotScale ScaleFor(const noise::PhaseNoiseResult& r) {
  NoisePlotScale s;
  s.min_hz = r.points.front().offset_hz;
  // Rounds up to whole decades, at least one: 100 Hz to 2 MHz is 4.3 and becomes 5. The 1e-9 keeps
  // a rounding error in the logarithm from adding an empty decade to an exact span such as 100 Hz
  // to 1 MHz.
  s.decades = std::max(
      1, static_cast<int>(std::ceil(std::log10(r.points.back().offset_hz / s.min_hz) - 1e-9)));
  const std::size_t total = r.Column(noise::kTotalColumn);
  double highest = noise::kNoiseFloorDbcHz;
  for (const noise::NoisePoint& p : r.points) highest = std::max(highest, p.dbc_hz[total]);
  // Up to the next multiple of 20 dB: a highest total of -87 gives ceil(-4.35) = -4 and a top of
  // -80.
  s.top_dbc_hz = kDbPerDivision * std::ceil(highest / kDbPerDivision);
  return s;
}

void DrawFrame(const App& app, GraphicsScreen& g, const NoisePlotScale& s) {
  g.SetClip(kFrame.left, kFrame.top, kFrame.right, kFrame.bottom, plot::PlotBackgroundColour(app),
            7);
  const int grid = plot::PlotGridColour(app);
  for (int k = 1; k < s.decades; ++k) {
    const int x = PixelRound(s.X(s.min_hz * std::pow(10.0, k)));
    DottedLine(g, x, kFrame.top, x, kFrame.bottom, grid);
  }
  for (int k = 1; k <= 5; ++k) {
    const int y = kFrame.top + k * kFrame.y_division;
    DottedLine(g, kFrame.left, y, kFrame.right, y, grid);
  }
  // Seven labels three text rows apart, on rows 3 to 21, running from the top level down to 120 dB
  // below it.
  for (int k = 0; k <= 6; ++k)
    PlotText(g, 3 + 3 * k, 6, 15, UsingFormatDouble("####", s.top_dbc_hz - k * kDbPerDivision));
  // Rounded, because the logarithm of a power of ten may come out slightly off. The labels take
  // the first offset to be such a power: 100 Hz gives 2, then 100HZ, 1KHZ and so on.
  const int first = static_cast<int>(std::lround(std::log10(s.min_hz)));
  for (int k = 0; k <= s.decades; ++k) {
    const std::string text = DecadeText(first + k);
    const double x = s.X(s.min_hz * std::pow(10.0, k));
    // Centres the label on its line: at 10 cells from the left a text of 4 characters starts 8
    // cells in, which is column 9 as columns count from 1. The lower limit keeps a wide label on
    // the page.
    const int column =
        std::max(1, static_cast<int>(std::lround(x / kCellWidth - text.size() / 2.0)) + 1);
    PlotText(g, 22, column, 11, text);
  }
}

// The curves of the sources that are on and their legends, the total last.
void DrawCurves(GraphicsScreen& g, const noise::PhaseNoiseResult& r, const NoisePlotScale& s) {
  int legend_row = 3;
  for (const Curve& c : kCurves) {
    const std::size_t k = r.Column(c.column);
    // Skipped before the legend row advances, so the legends close up without gaps. All seven
    // curves would fill rows 3 to 9, clear of the figures that begin on row 11. The total is drawn
    // even when it never leaves the floor.
    if (!IsOn(r, k) && c.column != noise::kTotalColumn) continue;
    PlotText(g, legend_row++, kLegendColumn, c.colour, c.legend);
    for (size_t i = 1; i < r.points.size(); ++i) {
      const noise::NoisePoint& a = r.points[i - 1];
      const noise::NoisePoint& b = r.points[i];
      g.Line(PixelRound(s.X(a.offset_hz)), PixelRound(s.Y(a.dbc_hz[k])),
             PixelRound(s.X(b.offset_hz)), PixelRound(s.Y(b.dbc_hz[k])), c.colour);
    }
  }
}

void DrawFigures(GraphicsScreen& g, const CpLoopResult& loop, const noise::PhaseNoiseResult& r,
                 const NoisePlotScale& s) {
  const noise::IntegratedNoise& in = r.integrated;
  // The bar runs along the frame's lower edge and spans the offsets the noise was integrated over.
  g.FillRect(PixelRound(s.X(in.min_hz)), kBandBarTop, PixelRound(s.X(in.max_hz)), kFrame.bottom,
             kNoiseBandColour);
  const int x = PixelRound(s.X(loop.analysis.fc_hz));
  g.PatternLine(x, kFrame.top, x, kFrame.bottom, kLoopBandwidthColour, 0xF0F0);
  PlotText(g, 11, kLegendColumn, kLoopBandwidthColour, "FC");
  PlotText(g, 12, kLegendColumn, 15, FrequencyText(loop.analysis.fc_hz));
  PlotText(g, 13, kLegendColumn, kNoiseBandColour, "BAND");
  PlotText(g, 14, kLegendColumn, 15, FrequencyText(in.min_hz));
  PlotText(g, 15, kLegendColumn, 15, FrequencyText(in.max_hz));
  PlotText(g, 17, kLegendColumn, 15, "PHASE ERR");
  PlotText(g, 18, kLegendColumn, 15, UsingFormatDouble("###.###", in.phase_error_deg_rms));
  PlotText(g, 19, kLegendColumn, 7, "DEG RMS");
  // The integrated figures and the spurs under the plot, in the command line's texts.
  PlotText(g, 24, 1, 15, "Jitter " + CpJitterText(in));
  PlotText(g, 24, 33, 15, "Phase error " + CpPhaseErrorText(in));
  // The condition tests whether the optional holds spurs. Without them the same text row carries
  // the note on the model instead.
  if (const auto& spurs = loop.analysis.spurs)
    PlotText(g, 25, 1, 14,
             "Spurs " + Printed("%.2f", spurs->dbc[0]) + ", " + Printed("%.2f", spurs->dbc[1]) +
                 ", " + Printed("%.2f", spurs->dbc[2]) + " dBc at 1, 2, 3 fpfd");
  else
    PlotText(g, 25, 1, 7, "Curves end at fpfd/2: the model is continuous-time.");
}

}  // namespace

std::string CpJitterText(const noise::IntegratedNoise& in) {
  return Printed("%.6g", in.jitter_s_rms) + " s rms";
}

// Both units come from the result as they stand; nothing is converted here, so the two must
// already agree.
std::string CpPhaseErrorText(const noise::IntegratedNoise& in) {
  return Printed("%.6g", in.phase_error_rad_rms) + " rad rms (" +
         Printed("%.6g", in.phase_error_deg_rms) + " deg rms)";
}

void DrawCpNoisePlot(App& app, const CpLoopResult& loop, const noise::PhaseNoiseResult& result) {
  const NoisePlotScale scale = ScaleFor(result);
  app.con.SetGraphicsMode();
  GraphicsScreen& g = app.con.graphics();
  DrawFrame(app, g, scale);
  PlotText(g, 2, 13, 11, kVersionText);
  PlotText(g, 2, 44, 11, "CHARGE-PUMP PHASE NOISE");
  PlotText(g, 2, 3, 15, "dBc/Hz");
  DrawFigures(g, loop, result, scale);
  DrawCurves(g, result, scale);
  // The split literal ends the hex escape before F1, whose characters are hex digits too.
  PlotText(g, 23, 1, 13,
           "\x18"
           "F1");
  PlotText(g, 23, 5, 7, "SCRN DUMP   P PICTURE   <CR> FOR RESULTS");
}

}  // namespace lokr
