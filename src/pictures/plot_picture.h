#pragma once
// Pictures of the plot screen's two pages for documents: the Bode plot (open-loop gain,
// closed loop, error, filter response and phase margin, the markers fo f1 f2 f3 fr) and
// the step response, with a legend, the design's key figures and a title line, drawn
// from a finished design and the screen's view, as SVG, PDF or PNG. Any loop's Bode
// chart is drawn as a BodePicture; the active loop's is made of its sweep.
//
//   PlotPicture picture(PlotKind::kBode, ds, {decade, db_span, db_top}, {});
//   std::string svg = picture.Render(PictureFormat::kSvg);

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/design_state.h"
#include "pictures/bode_chart.h"
#include "pictures/canvas.h"
#include "pictures/picture_theme.h"
#include "pictures/plot_curves.h"

namespace lokr::pictures {

enum class PlotKind { kBode, kStepResponse };
enum class PictureFormat { kSvg, kPdf, kPng };

// The plot screen's view: its start decade D and the dB scale as PgUp/PgDn and the
// arrows set them (dB over the plot's height, the gain at its top edge).
struct PlotView {
  float start_decade = 1;
  float db_span = 120;
  float db_top = 60;
};

struct FrequencyRange {
  double from_hz, to_hz;
};

struct PictureOptions {
  // Pixels for PNG, points for SVG and PDF; 0 takes the format's default size.
  double width = 0, height = 0;
  PictureTheme theme = PictureTheme::kLight;
  // The Bode plot's frequency axis; none: the screen's four decades of the view.
  std::optional<FrequencyRange> range;
  int closed_loop_times_n = 0;  // the LOKR.CFG setting: 1 scales the closed loop by N
  std::string name = "LOKR";    // the design's name in the title line
};

struct PictureSize {
  double width, height;
};
// 1600x1000 pixels for PNG, 720x450 points for SVG and PDF.
PictureSize DefaultSize(PictureFormat format);
// The size a picture of `format` is drawn at; a size outside 200..10000 (PNG: at most
// 40 million pixels) raises failure 5.
PictureSize SizeFor(PictureFormat format, const PictureOptions& options);

// The format a file name asks for by its extension (case-blind): .svg, .pdf, .png.
std::optional<PictureFormat> FormatForFileName(std::string_view file_name);

// The file's bytes of a drawing, at the size and in the theme the options give; `draw`
// draws on a canvas of width x height units.
using Drawing = std::function<void(Canvas& canvas, double width, double height)>;
std::string RenderDrawing(PictureFormat format, const PictureOptions& options, const Drawing& draw);

// Any loop's Bode chart as a picture, on the gain scale given.
class BodePicture {
 public:
  // A gain scale without a span raises failure 11.
  BodePicture(BodeChart chart, GainScale scale, PictureOptions options);

  const BodeChart& chart() const { return chart_; }

  std::string Render(PictureFormat format) const;
  void Draw(Canvas& canvas, double width, double height) const;

 private:
  BodeChart chart_;
  GainScale scale_;
  PictureOptions options_;
};

// The active loop's plot pictures, from a finished design and the screen's view.
class PlotPicture {
 public:
  // Sweeps a copy of the design; the loop model's failures are raised here.
  PlotPicture(PlotKind kind, const DesignState& ds, const PlotView& view, PictureOptions options);

  PlotKind kind() const { return kind_; }
  const BodeCurves& bode() const { return bode_; }                      // Bode plot only
  const std::vector<StepResponsePoint>& step() const { return step_; }  // step response only

  // The file's bytes.
  std::string Render(PictureFormat format) const;
  // Draws the picture on any canvas of width x height units.
  void Draw(Canvas& canvas, double width, double height) const;

 private:
  PlotKind kind_;
  DesignState ds_;
  PlotView view_;
  PictureOptions options_;
  BodeCurves bode_{};
  std::optional<BodePicture> bode_picture_;  // Bode plot only
  std::vector<StepResponsePoint> step_;
};

}  // namespace lokr::pictures
