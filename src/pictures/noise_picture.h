#pragma once
// The phase-noise analysis as a picture: the total and each source's share of the
// output's phase noise against offset on log axes, the loop bandwidth marked, and the
// phase error and jitter integrated over the band in the caption.
//
//   NoisePicture picture(ds, noise::AnalyzePhaseNoise(ActiveCircuit(ds), inputs), {});
//   std::string svg = picture.Render(PictureFormat::kSvg);

#include <string>
#include <string_view>

#include "engine/design_state.h"
#include "noise/phase_noise.h"
#include "pictures/canvas.h"
#include "pictures/plot_picture.h"

namespace lokr::pictures {

// The curves in drawing order, the total last over its parts; each is one polyline of
// every point of the result, named so in SVG.
struct NoiseCurve {
  const char* name;
  std::string_view column;  // of the result
  CurveLook ThemeLook::*look;
  const char* legend;
};
inline constexpr NoiseCurve kNoiseCurves[] = {
    {"filter", "filter", &ThemeLook::noise_filter, "Loop filter"},
    {"pd-floor", "pd_floor", &ThemeLook::noise_floor, "Detector floor"},
    {"reference", "reference", &ThemeLook::noise_reference, "Reference"},
    {"vco", "vco", &ThemeLook::noise_vco, "VCO"},
    {"total", noise::kTotalColumn, &ThemeLook::noise_total, "Total"},
};

class NoisePicture {
 public:
  // Raises failure 5 for a result without two points to draw.
  NoisePicture(const DesignState& ds, noise::PhaseNoiseResult result, PictureOptions options);

  const noise::PhaseNoiseResult& result() const { return result_; }

  std::string Render(PictureFormat format) const;
  void Draw(Canvas& canvas, double width, double height) const;

 private:
  DesignState ds_;
  noise::PhaseNoiseResult result_;
  PictureOptions options_;
};

}  // namespace lokr::pictures
