#include "pictures/chargepump_noise_chart.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "pictures/figure_text.h"

namespace lokr::pictures {

namespace {

struct NoiseCurve {
  const char* name;
  std::string_view column;
  CurveLook ThemeLook::*look;
  const char* legend;
};
// The total last, over its parts.
constexpr NoiseCurve kNoiseCurves[] = {
    {"filter", "filter", &ThemeLook::noise_filter, "Loop filter"},
    {"pll-floor", "pll_floor", &ThemeLook::noise_floor, "PLL floor"},
    {"pll-flicker", "pll_flicker", &ThemeLook::noise_flicker, "PLL flicker"},
    {"reference", "reference", &ThemeLook::noise_reference, "Reference"},
    {"vco", "vco", &ThemeLook::noise_vco, "VCO"},
    {"mash", "mash", &ThemeLook::noise_mash, "MASH"},
    {"total", noise::kTotalColumn, &ThemeLook::noise_total, "Total"},
};

std::string Fixed(const char* format, double v) {
  char text[48];
  std::snprintf(text, sizeof text, format, v);
  return text;
}

}  // namespace

NoiseChart ChargePumpNoiseChart(const chargepump::LoopParts& parts,
                                const chargepump::Analysis& analysis,
                                const noise::PhaseNoiseResult& result) {
  NoiseChart chart;
  for (const noise::NoisePoint& p : result.points) chart.offsets_hz.push_back(p.offset_hz);
  for (const NoiseCurve& c : kNoiseCurves) {
    NoiseChartCurve curve{c.name, c.look, c.legend, {}};
    const std::size_t k = result.Column(c.column);
    for (const noise::NoisePoint& p : result.points) curve.dbc_hz.push_back(p.dbc_hz[k]);
    const bool zero = std::all_of(curve.dbc_hz.begin(), curve.dbc_hz.end(),
                                  [](double db) { return db <= noise::kNoiseFloorDbcHz; });
    if (!zero || c.column == noise::kTotalColumn) chart.curves.push_back(std::move(curve));
  }
  chart.band = {result.integrated.min_hz, result.integrated.max_hz};
  chart.loop_bandwidth = BandwidthMarker{analysis.fc_hz, "loop BW (fc)"};
  chart.caption = IntegratedFigures(result);
  const std::vector<CaptionLine> loop = {
      {"Loop BW (fc)", EngineeringText(analysis.fc_hz, "Hz")},
      {"Phase margin", Fixed("%.2f", analysis.pm_deg) + "\xC2\xB0"},
      {"Output N\xC2\xB7"
       "fpfd",
       EngineeringText(parts.N * parts.fpfd, "Hz")},
      {"N", Fixed("%g", parts.N)},
      {"fpfd", EngineeringText(parts.fpfd, "Hz")},
  };
  chart.caption.insert(chart.caption.end(), loop.begin(), loop.end());
  if (analysis.spurs) {
    const char* labels[] = {"Spur at fpfd", "Spur at 2 fpfd", "Spur at 3 fpfd"};
    const char* names[] = {"spur-fpfd", "spur-2fpfd", "spur-3fpfd"};
    for (std::size_t k = 0; k < analysis.spurs->dbc.size(); ++k) {
      chart.caption.push_back({labels[k], Fixed("%.2f", analysis.spurs->dbc[k]) + " dBc"});
      chart.spurs.push_back(
          {static_cast<double>(k + 1) * parts.fpfd, analysis.spurs->dbc[k], names[k]});
    }
  }
  if (result.grid_cut_at_half_fr || result.band_cut_at_half_fr)
    chart.caption.push_back({"Cut at fpfd/2 (continuous-time model)", ""});
  return chart;
}

}  // namespace lokr::pictures
