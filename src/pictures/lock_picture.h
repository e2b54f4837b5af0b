#pragma once
// A lock simulation as a picture: the output's frequency error against time with the lock
// band shaded and the lock time marked, and the detector's phase error under it on the
// same time axis, with the run's figures in the caption. Any loop's run gives its chart
// as plain series, so the pictures know no simulation.
//
//   LockPicture picture(chart, {});
//   std::string svg = picture.Render(PictureFormat::kSvg);

#include <optional>
#include <string>
#include <vector>

#include "pictures/canvas.h"
#include "pictures/picture_layout.h"
#include "pictures/plot_picture.h"

namespace lokr::pictures {

struct LockChart {
  std::string title;
  std::vector<double> t_s, frequency_error_hz, phase_error_deg;  // one a sample
  double tol_hz = 0;                  // the band: +-tol_hz around the target
  std::optional<double> tol_deg;      // and +-tol_deg of phase error, if asked
  std::optional<double> lock_time_s;  // none: not locked by the end
  std::vector<CaptionLine> caption;
};

class LockPicture {
 public:
  // Raises failure 5 for a chart without two samples or a band not above 0.
  LockPicture(LockChart chart, PictureOptions options);

  const LockChart& chart() const { return chart_; }

  std::string Render(PictureFormat format) const;
  void Draw(Canvas& canvas, double width, double height) const;

 private:
  LockChart chart_;
  PictureOptions options_;
};

}  // namespace lokr::pictures
