#pragma once
// The tolerance run as a picture: a histogram over the trials of each figure a chart
// picks, with the loop's own value, the 1 % and 99 % points and a limit drawn across, and
// the spread figures in the caption. The active loop's chart is ActiveToleranceChart
// (active_charts.h).
//
//   TolerancePicture picture(ActiveToleranceChart(settings), settings, result, {});
//   std::string svg = picture.Render(PictureFormat::kSvg);

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "pictures/canvas.h"
#include "pictures/picture_theme.h"
#include "pictures/plot_picture.h"
#include "tolerance/tolerance_analysis.h"

namespace lokr::pictures {

struct TolerancePanel {
  std::size_t figure;           // its index in the result's figures
  std::string title;            // above the panel
  std::string short_name;       // in the caption and the legend: "fo"
  Rgb ThemeLook::*bars;         // the bars' colour
  std::optional<double> limit;  // a line across at this value
};

// The panels one above the other, first at the top.
struct ToleranceChart {
  std::vector<TolerancePanel> panels;
  // The caption's line of the gains' tolerances.
  std::string gains_label = "Tolerance KV / KD";
  // Many panels: the legend has one entry for the bars and the caption two lines a figure
  // (its design value, and its mean with the standard deviation), so the side panel fits;
  // the percentiles and corners are in the command's text.
  bool brief = false;
};

class TolerancePicture {
 public:
  TolerancePicture(ToleranceChart chart, const ToleranceSettings& settings, ToleranceResult result,
                   PictureOptions options);

  const ToleranceResult& result() const { return result_; }

  std::string Render(PictureFormat format) const;
  void Draw(Canvas& canvas, double width, double height) const;

 private:
  ToleranceChart chart_;
  ToleranceSettings settings_;
  ToleranceResult result_;
  PictureOptions options_;
};

}  // namespace lokr::pictures
