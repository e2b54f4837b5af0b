#include "cli/plot_pictures.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "cli/command_output.h"
#include "cli/usage_error.h"
#include "cli/value_readers.h"
#include "core/failure.h"
#include "files/config_files.h"
#include "pages/bode_page.h"
#include "pages/plot_colours.h"
#include "pages/step_page.h"
#include "pictures/active_charts.h"
#include "pictures/noise_picture.h"
#include "pictures/tolerance_picture.h"
#include "platform/graphics_png.h"
#include "platform/graphics_screen.h"

namespace lokr::cli {

namespace {

using pictures::PictureFormat;

// "1600x1000" (or with X): two positive numbers.
pictures::PictureSize SizeOf(const std::string& text) {
  double w = 0, h = 0;
  char x = 0, end = 0;
  if (std::sscanf(text.c_str(), "%lf%c%lf%c", &w, &x, &h, &end) != 3 || (x != 'x' && x != 'X') ||
      !(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h))
    throw UsageError("--size", "'" + text + "' is not a size WxH such as 1600x1000");
  if (w < 200 || h < 200 || w > 10000 || h > 10000)
    throw UsageError("--size", "'" + text + "' must be from 200 to 10000 each way");
  return {w, h};
}

}  // namespace

PlotRequest PlotRequestOf(const PlotOptionTexts& t) {
  PlotRequest r;
  if (t.output.empty()) throw UsageError("-o", "name the picture file (.svg, .pdf or .png)");
  r.output = t.output;
  const auto format = pictures::FormatForFileName(t.output);
  if (!format) throw UsageError("-o", "'" + t.output + "' must end in .svg, .pdf or .png");
  r.format = *format;
  if (t.bode + t.step + t.tolerance + t.noise > 1)
    throw UsageError("--" + std::string(t.noise       ? "noise"
                                        : t.tolerance ? "tolerance"
                                                      : "step"),
                     "give one of --bode, --step, --tolerance and --noise");
  r.kind = t.step ? pictures::PlotKind::kStepResponse : pictures::PlotKind::kBode;
  r.tolerance = t.tolerance;
  r.noise = t.noise;
  r.screen = t.screen;
  if (r.screen && (r.tolerance || r.noise))
    throw UsageError("--screen", "the screen's page is the Bode plot's or the step response's");
  if (r.screen) {
    if (r.format != PictureFormat::kPng)
      throw UsageError("--screen", "the screen's page is written as .png");
    for (const auto& [option, text] : {std::pair{"--size", &t.size},
                                       {"--theme", &t.theme},
                                       {"--from", &t.from},
                                       {"--to", &t.to}})
      if (!text->empty())
        throw UsageError("--screen", std::string("the screen's page has no ") + option);
    return r;
  }
  if (!t.size.empty()) {
    const pictures::PictureSize size = SizeOf(t.size);
    r.options.width = r.format == PictureFormat::kPng ? std::floor(size.width) : size.width;
    r.options.height = r.format == PictureFormat::kPng ? std::floor(size.height) : size.height;
    if (r.format == PictureFormat::kPng && r.options.width * r.options.height > 40e6)
      throw UsageError("--size", "'" + t.size + "' is more than 40 million pixels");
  }
  if (t.theme == "dark")
    r.options.theme = pictures::PictureTheme::kDark;
  else if (!t.theme.empty() && t.theme != "light")
    throw UsageError("--theme", "'" + t.theme + "' must be light or dark");
  if ((!t.from.empty() || !t.to.empty()) && r.kind == pictures::PlotKind::kStepResponse)
    throw UsageError("--from", "the step response has no frequency axis");
  if ((!t.from.empty() || !t.to.empty()) && r.tolerance)
    throw UsageError("--from", "the tolerance histograms have no frequency axis");
  if (!t.from.empty()) r.from_hz = HertzOf("--from", t.from);
  if (!t.to.empty()) r.to_hz = HertzOf("--to", t.to);
  if (r.from_hz && r.to_hz && !(*r.to_hz > *r.from_hz))
    throw UsageError("--to", "must be above --from");
  return r;
}

std::string PlotBytes(const PlotRequest& request, const DesignRun& run, int closed_loop_times_n,
                      const std::string& name) {
  if (request.screen) return ScreenPagePng(run, request.kind == pictures::PlotKind::kStepResponse);
  pictures::PictureOptions options = request.options;
  options.closed_loop_times_n = closed_loop_times_n;
  options.name = name;
  // The screen's view of the design: its start decade and the dB scale it starts with.
  pictures::PlotView view;
  view.start_decade = run.start_decade;
  if (request.from_hz || request.to_hz) {
    const double from = request.from_hz.value_or(std::pow(10.0, double{run.start_decade} - 3));
    const double to = request.to_hz.value_or(std::pow(10.0, double{run.start_decade} + 1));
    if (!(to > from)) Fail(error::kIllegalFunctionCall);
    options.range = pictures::FrequencyRange{from, to};
  }
  const pictures::PlotPicture picture(request.kind, run.ds, view, options);
  return picture.Render(request.format);
}

std::string ScreenPagePng(const DesignRun& run, bool step_response) {
  PlotConfig config;
  try {
    ReadPlotConfigIfPresent(".", config);
  } catch (const Failure& f) {
    if (f.number() != error::kFileNotFound) throw;
  }
  const PlotColours colours = PlotColoursOf(config);
  // The run's last pass swept these points for the design it left; the page's first view.
  GraphicsScreen g;
  DrawBodePage(g, run.ds, BodeView{}, run.start_decade, colours, run.sweep);
  if (step_response) {
    g.Clear();
    DrawStepPage(g, run.ds, colours);
  }
  if (CapturedOutput* capture = CurrentCapture()) {
    capture->page_width = kGraphicsWidth;
    capture->page_height = kGraphicsHeight;
    capture->page.resize(std::size_t{kGraphicsWidth} * kGraphicsHeight);
    for (int y = 0; y < kGraphicsHeight; ++y)
      for (int x = 0; x < kGraphicsWidth; ++x)
        capture->page[std::size_t(y) * kGraphicsWidth + std::size_t(x)] =
            static_cast<std::uint8_t>(g.GetPixel(x, y));
  }
  std::string png = GraphicsPng(g);
  if (png.empty()) Fail(error::kOutOfMemory);
  return png;
}

std::string TolerancePlotBytes(const PlotRequest& request, const ToleranceSettings& settings,
                               ToleranceResult result, const std::string& name) {
  pictures::PictureOptions options = request.options;
  options.name = name;
  return pictures::TolerancePicture(pictures::ActiveToleranceChart(settings), settings,
                                    std::move(result), options)
      .Render(request.format);
}

std::string NoisePlotBytes(const PlotRequest& request, const DesignState& ds,
                           noise::PhaseNoiseResult result, const std::string& name) {
  pictures::PictureOptions options = request.options;
  options.name = name;
  return pictures::NoisePicture(pictures::ActiveNoiseChart(ds, result), options)
      .Render(request.format);
}

}  // namespace lokr::cli
