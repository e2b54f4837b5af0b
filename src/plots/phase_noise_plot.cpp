// The phase-noise plot: frame and grid, the curves of the analysis, the loop-bandwidth
// marker, the band on the bottom edge and the integrated figures beside the plot.

#include "plots/phase_noise_plot.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "core/checked_math.h"
#include "core/version.h"
#include "engine/active_circuit.h"
#include "plots/plot_kit.h"
#include "text/number_format.h"

namespace lokr {

namespace {

using plot::DottedLine;
using plot::PixelRound;
using plot::PlotLabel;
using plot::PlotText;

constexpr plot::PlotFrame kNoiseFrame{80, 560, 35, 287, 0, 42};
constexpr int kLegendColumn = 72;
constexpr int kDbPerDivision = 20;
constexpr int kBandBarTop = 284;

struct Curve {
  std::string_view column;
  int colour;
};
// The total last, over its parts.
constexpr Curve kCurves[] = {
    {"filter", kNoiseFilterColour},           {"pd_floor", kNoiseFloorColour},
    {"reference", kNoiseReferenceColour},     {"vco", kNoiseVcoColour},
    {noise::kTotalColumn, kNoiseTotalColour},
};

// Characters 24..27 of the code page are the arrows.
constexpr PlotLabel kNoiseLegends[] = {
    {2, 13, 11, kVersionText},
    {2, 50, 11, "PHASE NOISE & JITTER"},
    {2, 3, 15, "dBc/Hz"},
    {3, kLegendColumn, kNoiseTotalColour, "TOTAL"},
    {4, kLegendColumn, kNoiseVcoColour, "VCO"},
    {5, kLegendColumn, kNoiseReferenceColour, "REF"},
    {6, kLegendColumn, kNoiseFloorColour, "PD FLOOR"},
    {7, kLegendColumn, kNoiseFilterColour, "FILTER"},
    {9, kLegendColumn, kLoopBandwidthColour, "LOOP BW"},
    {12, kLegendColumn, kNoiseBandColour, "BAND"},
    {16, kLegendColumn, 15, "PHASE ERR"},
    {18, kLegendColumn, 7, "DEG RMS"},
    {19, kLegendColumn, 15, "JITTER"},
    {22, 1, 13,
     "\x18"
     "F1"},
    {23, 1, 7, "SCRN DUMP"},
    {25, 11, 7, "Curves end at FR/2: the model is continuous-time."},
};

NoisePlotScale ScaleFor(const noise::PhaseNoiseResult& r, const noise::OffsetRange& range) {
  NoisePlotScale s;
  s.min_hz = range.min_hz;
  // Whole decades; a range a hair short of one more is not given another.
  s.decades =
      std::max(1, static_cast<int>(std::ceil(std::log10(range.max_hz / range.min_hz) - 1e-9)));
  const std::size_t total = r.Column(noise::kTotalColumn);
  double highest = noise::kNoiseFloorDbcHz;
  for (const noise::NoisePoint& p : r.points) highest = std::max(highest, p.dbc_hz[total]);
  s.top_dbc_hz = kDbPerDivision * std::ceil(highest / kDbPerDivision);
  return s;
}

// A frequency in 8 characters, in the unit of its size.
std::string FrequencyText(double f_hz) {
  if (f_hz >= 1e9) return UsingFormatDouble("###.#GHZ", f_hz / 1e9);
  if (f_hz >= 1e6) return UsingFormatDouble("###.#MHZ", f_hz / 1e6);
  if (f_hz >= 1e3) return UsingFormatDouble("###.#KHZ", f_hz / 1e3);
  if (f_hz >= 1) return UsingFormatDouble("###.# HZ", f_hz);
  return UsingFormatDouble("#.### HZ", f_hz);
}

// A decade's label under its grid line: 10HZ, 1KHZ, 100KHZ, ...
std::string DecadeText(int exponent) {
  const char* unit = "HZ";
  int shift = 0;
  if (exponent >= 9)
    unit = "GHZ", shift = 9;
  else if (exponent >= 6)
    unit = "MHZ", shift = 6;
  else if (exponent >= 3)
    unit = "KHZ", shift = 3;
  return NumberText(Store(std::pow(Real{10}, exponent - shift))) + unit;
}

// The jitter in the unit that gives it one to three integer digits.
struct JitterUnit {
  double seconds;
  const char* text;
};
constexpr JitterUnit kJitterUnits[] = {{1, "S RMS"},     {1e-3, "MS RMS"},  {1e-6, "US RMS"},
                                       {1e-9, "NS RMS"}, {1e-12, "PS RMS"}, {1e-15, "FS RMS"}};

void DrawFrameAndGrid(const App& app, GraphicsScreen& g, const NoisePlotScale& s) {
  const plot::PlotFrame& fr = kNoiseFrame;
  g.SetClip(fr.left, fr.top, fr.right, fr.bottom, plot::PlotBackgroundColour(app), 7);
  const int grid = plot::PlotGridColour(app);
  for (int k = 1; k < s.decades; ++k) {
    const int x = PixelRound(s.X(s.min_hz * std::pow(10.0, k)));
    DottedLine(g, x, fr.top, x, fr.bottom, grid);
  }
  for (int k = 1; k <= 5; ++k) {
    const int y = fr.top + k * fr.y_division;
    DottedLine(g, fr.left, y, fr.right, y, grid);
  }
}

void DrawScales(GraphicsScreen& g, const NoisePlotScale& s) {
  for (int k = 0; k <= 6; ++k)
    PlotText(g, 3 + 3 * k, 6, 15, UsingFormatDouble("####", s.top_dbc_hz - k * kDbPerDivision));
  const int first = static_cast<int>(std::lround(std::log10(s.min_hz)));
  for (int k = 0; k <= s.decades; ++k) {
    const std::string text = DecadeText(first + k);
    const double x = s.X(s.min_hz * std::pow(10.0, k));
    const int column =
        std::max(1, static_cast<int>(std::lround(x / kCellWidth - text.size() / 2.0)) + 1);
    PlotText(g, 22, column, 11, text);
  }
}

void DrawCurves(GraphicsScreen& g, const NoisePlot& p) {
  const std::vector<noise::NoisePoint>& points = p.result.points;
  for (const Curve& c : kCurves) {
    const std::size_t k = p.result.Column(c.column);
    for (size_t i = 1; i < points.size(); ++i) {
      const noise::NoisePoint& a = points[i - 1];
      const noise::NoisePoint& b = points[i];
      g.Line(PixelRound(p.scale.X(a.offset_hz)), PixelRound(p.scale.Y(a.dbc_hz[k])),
             PixelRound(p.scale.X(b.offset_hz)), PixelRound(p.scale.Y(b.dbc_hz[k])), c.colour);
    }
  }
}

void DrawMarkers(const App& app, GraphicsScreen& g, const NoisePlot& p) {
  const plot::PlotFrame& fr = kNoiseFrame;
  const noise::IntegratedNoise& in = p.result.integrated;
  g.FillRect(PixelRound(p.scale.X(in.min_hz)), kBandBarTop, PixelRound(p.scale.X(in.max_hz)),
             fr.bottom, kNoiseBandColour);
  const int half_fr_x = PixelRound(p.scale.X(p.result.points.back().offset_hz));
  g.Line(half_fr_x, 277, half_fr_x, fr.bottom, 11);
  const double fo_hz = app.ds.FO;
  if (fo_hz > 0) {
    const int x = PixelRound(p.scale.X(fo_hz));
    g.PatternLine(x, fr.top, x, fr.bottom, kLoopBandwidthColour, 0xF0F0);
  }
  PlotText(g, 10, kLegendColumn, 15, FrequencyText(fo_hz));
}

void DrawFigures(GraphicsScreen& g, const noise::IntegratedNoise& in) {
  PlotText(g, 13, kLegendColumn, 15, FrequencyText(in.min_hz));
  PlotText(g, 14, kLegendColumn, 15, FrequencyText(in.max_hz));
  PlotText(g, 17, kLegendColumn, 15, UsingFormatDouble("###.###", in.phase_error_deg_rms));
  const JitterUnit* unit = &kJitterUnits[std::size(kJitterUnits) - 1];
  for (const JitterUnit& u : kJitterUnits)
    if (in.jitter_s_rms >= u.seconds) {
      unit = &u;
      break;
    }
  PlotText(g, 20, kLegendColumn, 15, UsingFormatDouble("###.###", in.jitter_s_rms / unit->seconds));
  PlotText(g, 21, kLegendColumn, 7, unit->text);
}

void DrawKeyLegends(GraphicsScreen& g) {
  // Each box becomes the clip rectangle in turn; the last one stays.
  g.SetClip(80, 308, 220, 321, 0, 3);
  g.SetClip(244, 308, 400, 321, 0, 3);
  g.SetClip(424, 308, 564, 321, 0, 3);
  PlotText(g, 23, 12, 6, "\x1B\x1A Band From");
  PlotText(g, 23, 33, 6, "\x18\x19 Band To");
  PlotText(g, 23, 55, 6, "<CR> FOR RESULTS");
}

}  // namespace

double NoisePlotScale::X(double offset_hz) const {
  return kNoiseFrame.left +
         std::log10(offset_hz / min_hz) * (kNoiseFrame.right - kNoiseFrame.left) / decades;
}

double NoisePlotScale::Y(double dbc_hz) const {
  return kNoiseFrame.top + (top_dbc_hz - dbc_hz) * (kNoiseFrame.bottom - kNoiseFrame.top) / kSpanDb;
}

NoisePlot DrawPhaseNoisePlot(App& app, const noise::PhaseNoiseInputs& inputs) {
  NoisePlot p;
  p.inputs = inputs;
  p.result = noise::AnalyzePhaseNoise(ActiveCircuit(app.ds), p.inputs);
  p.scale = ScaleFor(p.result, *p.inputs.grid);

  GraphicsScreen& g = app.con.graphics();
  app.con.SetGraphicsMode();
  DrawFrameAndGrid(app, g, p.scale);
  for (const PlotLabel& l : kNoiseLegends) PlotText(g, l.row, l.column, l.colour, l.text);
  DrawScales(g, p.scale);
  DrawMarkers(app, g, p);
  DrawCurves(g, p);
  DrawFigures(g, p.result.integrated);
  DrawKeyLegends(g);
  return p;
}

}  // namespace lokr
