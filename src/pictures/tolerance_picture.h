#pragma once
// The tolerance run as a picture: the histograms of the unity-gain frequency and of the
// phase margin over the trials, with the design's own value, the 1 % and 99 % points and
// the phase-margin limit drawn across them, and the spread figures in the caption.
//
//   TolerancePicture picture(ds, settings, RunToleranceAnalysis(ds, settings), {});
//   std::string svg = picture.Render(PictureFormat::kSvg);

#include <string>

#include "engine/design_state.h"
#include "pictures/canvas.h"
#include "pictures/plot_picture.h"
#include "tolerance/tolerance_analysis.h"

namespace lokr::pictures {

class TolerancePicture {
 public:
  TolerancePicture(const DesignState& ds, const ToleranceSettings& settings, ToleranceResult result,
                   PictureOptions options);

  const ToleranceResult& result() const { return result_; }

  std::string Render(PictureFormat format) const;
  void Draw(Canvas& canvas, double width, double height) const;

 private:
  DesignState ds_;
  ToleranceSettings settings_;
  ToleranceResult result_;
  PictureOptions options_;
};

}  // namespace lokr::pictures
