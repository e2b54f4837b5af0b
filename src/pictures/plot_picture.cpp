#include "pictures/plot_picture.h"

#include <cmath>

#include "core/failure.h"
#include "pictures/active_charts.h"
#include "pictures/cairo_canvas.h"
#include "pictures/picture_layout.h"
#include "pictures/plot_drawing.h"
#include "pictures/svg_canvas.h"

namespace lokr::pictures {

namespace {

constexpr double kSmallestSide = 200, kLargestSide = 10000;
constexpr double kMostPixels = 40e6;

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool EndsWith(const std::string& s, std::string_view end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

PictureSize DefaultSize(PictureFormat format) {
  if (format == PictureFormat::kPng) return {1600, 1000};
  return {720, 450};
}

PictureSize SizeFor(PictureFormat format, const PictureOptions& options) {
  PictureSize size = DefaultSize(format);
  if (options.width != 0 || options.height != 0) size = {options.width, options.height};
  const auto fits = [](double v) { return v >= kSmallestSide && v <= kLargestSide; };
  if (!fits(size.width) || !fits(size.height)) Fail(error::kIllegalFunctionCall);
  if (format == PictureFormat::kPng) {
    size = {std::floor(size.width), std::floor(size.height)};
    if (size.width * size.height > kMostPixels) Fail(error::kIllegalFunctionCall);
  }
  return size;
}

std::optional<PictureFormat> FormatForFileName(std::string_view file_name) {
  const std::string name = Lower(file_name);
  if (EndsWith(name, ".svg")) return PictureFormat::kSvg;
  if (EndsWith(name, ".pdf")) return PictureFormat::kPdf;
  if (EndsWith(name, ".png")) return PictureFormat::kPng;
  return std::nullopt;
}

PlotPicture::PlotPicture(PlotKind kind, const DesignState& ds, const PlotView& view,
                         PictureOptions options)
    : kind_(kind), ds_(ds), view_(view), options_(std::move(options)) {
  if (kind_ == PlotKind::kStepResponse) {
    step_ = StepCurves(ds_);
    return;
  }
  if (options_.range) {
    bode_ = RangeBodeCurves(ds_, options_.range->from_hz, options_.range->to_hz,
                            options_.closed_loop_times_n);
  } else {
    bode_ = ScreenBodeCurves(ds_, view_.start_decade, options_.closed_loop_times_n);
  }
  bode_picture_.emplace(ActiveBodeChart(ds_, bode_, options_.closed_loop_times_n),
                        GainScale{view_.db_top, view_.db_span}, options_);
}

void PlotPicture::Draw(Canvas& canvas, double width, double height) const {
  if (bode_picture_) {
    bode_picture_->Draw(canvas, width, height);
    return;
  }
  DrawStepPicture(canvas, LayoutFor(width, height), LookOf(options_.theme), ds_, step_,
                  options_.name);
}

std::string PlotPicture::Render(PictureFormat format) const {
  return RenderDrawing(format, options_,
                       [this](Canvas& c, double width, double height) { Draw(c, width, height); });
}

std::string RenderDrawing(PictureFormat format, const PictureOptions& options,
                          const Drawing& draw) {
  const PictureSize size = SizeFor(format, options);
  const Rgb page = LookOf(options.theme).page;
  if (format == PictureFormat::kSvg) {
    SvgCanvas svg(size.width, size.height, page);
    draw(svg, size.width, size.height);
    return svg.Finish();
  }
  CairoCanvas cairo(
      format == PictureFormat::kPdf ? CairoCanvas::Kind::kPdf : CairoCanvas::Kind::kPng, size.width,
      size.height, page);
  draw(cairo, size.width, size.height);
  return cairo.Finish();
}

}  // namespace lokr::pictures
