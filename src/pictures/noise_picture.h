#pragma once
// The phase noise at a loop's output as a picture: each curve a chart picks against
// offset on log axes, the band integrated over and the loop bandwidth marked, and the
// integrated figures in the caption. The active loop's chart is ActiveNoiseChart
// (active_charts.h).
//
//   NoisePicture picture(ActiveNoiseChart(ds, result), {});
//   std::string svg = picture.Render(PictureFormat::kSvg);

#include <optional>
#include <string>
#include <vector>

#include "noise/phase_noise.h"
#include "pictures/canvas.h"
#include "pictures/picture_layout.h"
#include "pictures/picture_theme.h"
#include "pictures/plot_picture.h"

namespace lokr::pictures {

struct NoiseChartCurve {
  std::string name;  // the curve's name in SVG
  CurveLook ThemeLook::*look;
  std::string legend;
  std::vector<double> dbc_hz;  // one an offset of the chart
};

// The loop bandwidth: a line across the plot, named at the top.
struct BandwidthMarker {
  double f_hz;
  std::string name;
};

// A discrete spur at an offset, in dBc (not per hertz): a line up to its level from the
// bottom edge, named by its level. The offset axis reaches past the last spur.
struct SpurMark {
  double f_hz;
  double dbc;
  std::string name;  // in SVG: "spur-fpfd"
};

struct NoiseChart {
  std::vector<double> offsets_hz;
  // Drawn in this order; the last is the total, drawn over its parts, and sets the scale:
  // 20 dB rows down 120 dB from a multiple of 20 at or above its highest level.
  std::vector<NoiseChartCurve> curves;
  FrequencyBand band;  // integrated over
  std::optional<BandwidthMarker> loop_bandwidth;
  std::vector<CaptionLine> caption;
  std::vector<SpurMark> spurs;
};

// The caption's lines every loop's noise begins with (the band, the phase error, the
// jitter), and the one it ends with where a range was cut at FR/2.
std::vector<CaptionLine> IntegratedFigures(const noise::PhaseNoiseResult& result);
std::vector<CaptionLine> CutFigures(const noise::PhaseNoiseResult& result);

class NoisePicture {
 public:
  // Raises failure 5 for a chart without two offsets or without a curve to draw.
  NoisePicture(NoiseChart chart, PictureOptions options);

  const NoiseChart& chart() const { return chart_; }

  std::string Render(PictureFormat format) const;
  void Draw(Canvas& canvas, double width, double height) const;

 private:
  NoiseChart chart_;
  PictureOptions options_;
};

}  // namespace lokr::pictures
