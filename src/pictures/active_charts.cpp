#include "pictures/active_charts.h"

#include <cmath>
#include <string_view>

#include "engine/frequency_response.h"
#include "engine/loop_figures.h"
#include "pictures/figure_text.h"

namespace lokr::pictures {

namespace {

constexpr double kFloorDb = -1000;  // a zero ratio, drawn far below the plot

double Db(float ratio) { return ratio > 0 ? 20 * std::log10(double{ratio}) : kFloorDb; }

struct SweepCurve {
  const char* name;
  CurveLook ThemeLook::*look;
  ChartAxis axis;
  float PointResponse::*value;
};
// Drawing order: the open loop and the phase margin over the others.
constexpr SweepCurve kSweepCurves[] = {
    {"filter", &ThemeLook::filter, ChartAxis::kGainDb, &PointResponse::FLT},
    {"error", &ThemeLook::error, ChartAxis::kGainDb, &PointResponse::ERR},
    {"closed-loop", &ThemeLook::closed_loop, ChartAxis::kGainDb, &PointResponse::CL},
    {"open-loop", &ThemeLook::open_loop, ChartAxis::kGainDb, &PointResponse::GOL},
    {"phase-margin", &ThemeLook::phase, ChartAxis::kPhaseDeg, &PointResponse::PHM},
};

struct NoiseCurve {
  const char* name;
  std::string_view column;
  CurveLook ThemeLook::*look;
  const char* legend;
};
// The total last, over its parts.
constexpr NoiseCurve kNoiseCurves[] = {
    {"filter", "filter", &ThemeLook::noise_filter, "Loop filter"},
    {"pd-floor", "pd_floor", &ThemeLook::noise_floor, "Detector floor"},
    {"reference", "reference", &ThemeLook::noise_reference, "Reference"},
    {"vco", "vco", &ThemeLook::noise_vco, "VCO"},
    {"total", noise::kTotalColumn, &ThemeLook::noise_total, "Total"},
};

std::string Fixed(const char* format, double v) {
  char text[48];
  std::snprintf(text, sizeof text, format, v);
  return text;
}

}  // namespace

BodeChart ActiveBodeChart(const DesignState& ds, const BodeCurves& curves,
                          int closed_loop_times_n) {
  BodeChart chart{curves.from_hz, curves.to_hz, {}, {}, std::nullopt, {}, std::nullopt, {}, {}};
  for (const BodePoint& p : curves.points) chart.f_hz.push_back(p.f);
  for (const SweepCurve& s : kSweepCurves) {
    ChartCurve curve{s.name, s.look, s.axis, {}};
    for (const BodePoint& p : curves.points) {
      const float v = p.r.*s.value;
      curve.values.push_back(s.axis == ChartAxis::kPhaseDeg ? double{v} : Db(v));
    }
    chart.curves.push_back(std::move(curve));
  }
  // The band from the filter zero to its second pole.
  if (ds.F2 > 0 && ds.F3 > ds.F2) chart.band = FrequencyBand{ds.F2, ds.F3};
  chart.markers = {{"fo", ds.FO, true},
                   {"f1", ds.F1, false},
                   {"f2", ds.F2, false},
                   {"f3", ds.F3, false},
                   {"fr", ds.FR, false}};
  chart.margin = MarginDot{ds.FO, ds.PMFO, "PM " + FixedText("###.#", ds.PMFO) + "\xC2\xB0 at fo",
                           &ThemeLook::phase};
  chart.legend = {
      {&ThemeLook::open_loop, "Open loop |G|"},
      {&ThemeLook::closed_loop, closed_loop_times_n == 1 ? "Closed loop \xC3\x97N" : "Closed loop"},
      {&ThemeLook::error, "Error 1/|1+G|"},
      {&ThemeLook::filter, "Loop filter"},
      {&ThemeLook::phase, "Phase margin (left axis)"},
  };
  chart.caption = LoopFigures(ds);
  const std::vector<CaptionLine> parts = ComponentFigures(ds);
  chart.caption.insert(chart.caption.end(), parts.begin(), parts.end());
  chart.caption.push_back({"f1 (filter pole)", EngineeringText(ds.F1, "Hz")});
  chart.caption.push_back({"f2 (filter zero)", EngineeringText(ds.F2, "Hz")});
  chart.caption.push_back({"f3 (filter 2nd pole)", EngineeringText(ds.F3, "Hz")});
  chart.caption.push_back({"fr (reference)", EngineeringText(ds.FR, "Hz")});
  return chart;
}

ToleranceChart ActiveToleranceChart(const ToleranceSettings& settings) {
  return {{
      {static_cast<std::size_t>(Index(Figure::kUnityGain)), "Unity-gain frequency fo (root-found)",
       "fo", &ThemeLook::unity_gain_bars, std::nullopt},
      {static_cast<std::size_t>(Index(Figure::kPhaseMargin)), "Phase margin at fo", "PM",
       &ThemeLook::phase_margin_bars, settings.pm_limit_deg},
  }};
}

NoiseChart ActiveNoiseChart(const DesignState& ds, const noise::PhaseNoiseResult& result) {
  NoiseChart chart;
  for (const noise::NoisePoint& p : result.points) chart.offsets_hz.push_back(p.offset_hz);
  for (const NoiseCurve& c : kNoiseCurves) {
    NoiseChartCurve curve{c.name, c.look, c.legend, {}};
    const std::size_t k = result.Column(c.column);
    for (const noise::NoisePoint& p : result.points) curve.dbc_hz.push_back(p.dbc_hz[k]);
    chart.curves.push_back(std::move(curve));
  }
  chart.band = {result.integrated.min_hz, result.integrated.max_hz};
  chart.loop_bandwidth = BandwidthMarker{ds.FO, "loop BW (fo)"};
  chart.caption = IntegratedFigures(result);
  const std::vector<CaptionLine> loop = {
      {"Loop BW (fo)", EngineeringText(ds.FO, "Hz")},
      {"Output N\xC2\xB7"
       "FR",
       EngineeringText(double{ds.N} * double{ds.FR}, "Hz")},
      {"N", Fixed("%g", ds.N)},
      {"fr (reference)", EngineeringText(ds.FR, "Hz")},
  };
  chart.caption.insert(chart.caption.end(), loop.begin(), loop.end());
  const std::vector<CaptionLine> cut = CutFigures(result);
  chart.caption.insert(chart.caption.end(), cut.begin(), cut.end());
  return chart;
}

std::vector<CaptionLine> LoopFigures(const DesignState& ds) {
  return {
      {"Loop BW (T2,T3)", EngineeringText(ds.BWT, "Hz")},
      {"fo (0 dB)", EngineeringText(ds.FO, "Hz")},
      {"Phase margin at fo", FixedText("####.##", ds.PMFO) + "\xC2\xB0"},
      {"Gain margin LO", FixedText("####.##", ds.GML) + " dB"},
      {"Gain margin HI", FixedText("####.##", ds.GMH) + " dB"},
  };
}

std::vector<CaptionLine> ComponentFigures(const DesignState& ds) {
  return {
      {"R1", EngineeringText(ds.R1, "\xCE\xA9")},
      {"C1", EngineeringText(ds.C1, "F")},
      {"R2", EngineeringText(ds.R2, "\xCE\xA9")},
      {"C2", EngineeringText(ds.C2, "F")},
  };
}

}  // namespace lokr::pictures
