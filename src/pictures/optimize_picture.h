#pragma once
// A search for the loop bandwidth of least jitter as a picture: the integrated jitter
// against the bandwidth on log axes over the range searched, a curve a phase margin
// scanned, the loops left out (infeasible) as gaps in their curve, the optimum marked with
// its bandwidth, margin and jitter, and the band and limits in the caption. Either loop
// family gives its scan, so the picture knows no loop.
//
//   OptimizePicture picture(chart, {});
//   std::string svg = picture.Render(PictureFormat::kSvg);

#include <optional>
#include <string>
#include <vector>

#include "noise/jitter_search.h"
#include "pictures/canvas.h"
#include "pictures/picture_layout.h"
#include "pictures/plot_picture.h"

namespace lokr::pictures {

struct OptimizeChart {
  std::string bandwidth_symbol;           // "BW", "fc": the axis's and the mark's name
  std::vector<noise::JitterSample> scan;  // margins inner, bandwidths outer
  noise::SearchRange searched_hz{};
  noise::JitterSample optimum{};  // its jitter given
  FrequencyBand band{};           // integrated over
  std::optional<double> min_pm_deg, max_spur_dbc;
};

class OptimizePicture {
 public:
  // Raises failure 5 for a chart without a feasible sample, an optimum without a jitter
  // or a searched range not above 0.
  OptimizePicture(OptimizeChart chart, PictureOptions options);

  const OptimizeChart& chart() const { return chart_; }

  std::string Render(PictureFormat format) const;
  void Draw(Canvas& canvas, double width, double height) const;

 private:
  OptimizeChart chart_;
  PictureOptions options_;
};

}  // namespace lokr::pictures
