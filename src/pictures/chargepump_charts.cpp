#include "pictures/chargepump_charts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <utility>

#include "chargepump/charge_pump_response.h"
#include "chargepump/loop_evaluator.h"
#include "pictures/figure_text.h"
#include "pictures/response_chart.h"

namespace lokr::pictures {

namespace {

using chargepump::Analysis;
using chargepump::Components;
using chargepump::LoopParts;

// Within the sampled chart's 20, however a power of ten rounds.
constexpr double kMaxDefaultDecades = 19;

const char* const kOhm = "\xCE\xA9";
const char* const kDegree = "\xC2\xB0";

std::string Fixed(const char* format, double v) {
  char text[48];
  std::snprintf(text, sizeof text, format, v);
  return text;
}

double CornerHz(double T) { return 1 / (2 * std::numbers::pi * T); }

// The components the filter has, in the order of the circuit.
std::vector<CaptionLine> ComponentLines(const Components& c) {
  const struct {
    const char* name;
    double value;
    const char* unit;
  } parts[] = {{"C1", c.C1, "F"},  {"C2", c.C2, "F"}, {"R2", c.R2, kOhm}, {"C3", c.C3, "F"},
               {"R3", c.R3, kOhm}, {"C4", c.C4, "F"}, {"R4", c.R4, kOhm}};
  std::vector<CaptionLine> lines;
  for (const auto& p : parts)
    if (p.value > 0) lines.push_back({p.name, EngineeringText(p.value, p.unit)});
  return lines;
}

std::vector<CaptionLine> FigureLines(const chargepump::Filter& filter, const LoopParts& parts,
                                     const Analysis& a) {
  std::vector<CaptionLine> lines = {
      {"Filter", chargepump::FilterKindName(filter.kind)},
      {"Icp", EngineeringText(parts.Kphi, "A")},
      {"Kvco", EngineeringText(parts.Kvco, "Hz/V")},
      {"N", Fixed("%g", parts.N)},
      {"fpfd (comparison)", EngineeringText(parts.fpfd, "Hz")},
      {"fc (0 dB)", EngineeringText(a.fc_hz, "Hz")},
      {"Phase margin at fc", Fixed("%.2f", a.pm_deg) + kDegree},
      {"Gain margin", a.gain_margin_db ? Fixed("%.2f", *a.gain_margin_db) + " dB" : "none"},
      {"Closed-loop peaking", Fixed("%.2f", a.peaking_db) + " dB"},
      {"Closed loop -3 dB", EngineeringText(a.bandwidth_3db_hz, "Hz")},
  };
  if (!a.stable) lines.push_back({"Loop", "UNSTABLE"});
  return lines;
}

}  // namespace

FrequencyRange ChargePumpBodeRange(double fc_hz, double fpfd_hz) {
  const double fc_decade = std::floor(std::log10(fc_hz));
  const double first = fc_decade - 2;
  const double last = std::max(fc_decade + 3, std::floor(std::log10(fpfd_hz)) + 1);
  return {std::pow(10.0, first), std::pow(10.0, std::min(last, first + kMaxDefaultDecades))};
}

BodeChart ChargePumpBodeChart(const LoopParts& parts, const chargepump::Filter& filter,
                              const Analysis& analysis, const FrequencyRange& range) {
  const chargepump::ChargePumpResponse response(parts, filter);
  BodeChart chart = ResponseBodeChart(response, range.from_hz, range.to_hz);
  chart.markers = {{"fc", analysis.fc_hz, true}, {"fpfd", parts.fpfd, false}};
  if (analysis.T.T2 > analysis.T.T1)
    chart.band = FrequencyBand{CornerHz(analysis.T.T2), CornerHz(analysis.T.T1)};
  chart.margin =
      MarginDot{analysis.fc_hz, analysis.pm_deg,
                "PM " + Fixed("%.1f", analysis.pm_deg) + kDegree + " at fc", &ThemeLook::phase};
  chart.caption = FigureLines(filter, parts, analysis);
  const std::vector<CaptionLine> components = ComponentLines(filter.parts);
  chart.caption.insert(chart.caption.end(), components.begin(), components.end());
  chart.caption.push_back(
      {"Filter zero 1/(2\xCF\x80T2)", EngineeringText(CornerHz(analysis.T.T2), "Hz")});
  chart.caption.push_back(
      {"Filter pole 1/(2\xCF\x80T1)", EngineeringText(CornerHz(analysis.T.T1), "Hz")});
  return chart;
}

GainScale ChargePumpGainScale(double top_db) {
  const double top20 = std::max(20.0, 20 * std::ceil(top_db / 20 - 1e-9));
  if (top20 <= 60) return {top20, 120};
  return {std::min(160.0, 40 * std::ceil(top_db / 40 - 1e-9)), 240};
}

BodePicture ChargePumpBodePicture(const LoopParts& parts, const chargepump::Filter& filter,
                                  const Analysis& analysis, const FrequencyRange& range,
                                  PictureOptions options) {
  BodeChart chart = ChargePumpBodeChart(parts, filter, analysis, range);
  double top_db = 0;
  for (const ChartCurve& curve : chart.curves)
    if (curve.look == &ThemeLook::open_loop && !curve.values.empty()) top_db = curve.values[0];
  return {std::move(chart), ChargePumpGainScale(top_db), std::move(options)};
}

ToleranceChart ChargePumpToleranceChart(const ToleranceSettings& settings) {
  using chargepump::Index;
  using chargepump::LoopFigure;
  return {{
              {Index(LoopFigure::kCrossover), "Crossover frequency fc (root-found)", "fc",
               &ThemeLook::unity_gain_bars, std::nullopt},
              {Index(LoopFigure::kPhaseMargin), "Phase margin at fc", "PM",
               &ThemeLook::phase_margin_bars, settings.pm_limit_deg},
              {Index(LoopFigure::kGainMargin), "Gain margin", "GM", &ThemeLook::unity_gain_bars,
               std::nullopt},
              {Index(LoopFigure::kBandwidth), "Closed-loop -3 dB bandwidth", "BW",
               &ThemeLook::phase_margin_bars, std::nullopt},
              {Index(LoopFigure::kPeaking), "Closed-loop peaking", "peaking",
               &ThemeLook::unity_gain_bars, std::nullopt},
          },
          "Tolerance Kvco / Icp",
          true};
}

}  // namespace lokr::pictures
