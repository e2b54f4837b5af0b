#include "cli/chargepump/cp_lock_picture.h"

#include <cstdio>

#include "cli/command_output.h"
#include "cli/usage_error.h"
#include "core/failure.h"
#include "files/new_files.h"
#include "pictures/figure_text.h"

namespace lokr::cli {

void AddLockPictureOptions(CLI::App& sub, LockPictureTexts& a) {
  sub.add_option("-o", a.output,
                 "also draw the run as a picture; .svg, .pdf or .png chooses the format")
      ->type_name("FILE");
  sub.add_option("--size", a.size,
                 "the picture's pixels for PNG, points for SVG and PDF (default 1600x1000 px, "
                 "720x450 pt)")
      ->type_name("WxH");
  sub.add_option("--theme", a.theme, "light pages (the default) or dark slides")
      ->type_name("light|dark");
}

LockPictureRequest LockPictureRequestOf(const LockPictureTexts& a) {
  if (a.output.empty()) {
    if (!a.size.empty()) throw UsageError("--size", "only with -o");
    if (!a.theme.empty()) throw UsageError("--theme", "only with -o");
    return {};
  }
  PlotOptionTexts texts;
  texts.output = a.output;
  texts.size = a.size;
  texts.theme = a.theme;
  return {PlotRequestOf(texts)};
}

pictures::LockChart LockChartOf(const lock::LockCriteria& criteria, const lock::LockResult& r,
                                const std::string& title) {
  pictures::LockChart chart;
  chart.title = title;
  for (const lock::LockSample& s : r.samples) {
    chart.t_s.push_back(s.t_s);
    chart.frequency_error_hz.push_back(s.frequency_error_hz);
    chart.phase_error_deg.push_back(s.phase_error_deg);
  }
  chart.tol_hz = criteria.tol_hz;
  chart.tol_deg = criteria.tol_deg;
  chart.lock_time_s = r.lock_time_s;
  using pictures::EngineeringText;
  chart.caption = {
      {"Target", EngineeringText(r.target_hz, "Hz")},
      {"Lock band", "\xC2\xB1" + EngineeringText(criteria.tol_hz, "Hz")},
      {"Lock time", r.lock_time_s ? EngineeringText(*r.lock_time_s, "s") : "not locked"},
      {"Cycle slips", std::to_string(r.cycle_slips)},
      {"Phase offset", EngineeringText(r.phase_offset_s, "s")},
      {"Overshoot", EngineeringText(r.overshoot_hz, "Hz")},
  };
  return chart;
}

std::string ActiveLockPlotBytes(const PlotRequest& request, const CpLockTexts& run_options,
                                const DesignState& ds, const std::string& name) {
  const lock::ActiveLockInputs in = ActiveLockInputsOf(run_options, ds);
  const lock::LockResult result = lock::SimulateActiveLock(in);
  pictures::PictureOptions options = request.options;
  options.name = name;
  return pictures::LockPicture(LockChartOf(in.criteria, result, "Active loop lock"), options)
      .Render(request.format);
}

int WriteLockPicture(const LockPictureRequest& request, const pictures::LockChart& chart) {
  const PlotRequest& plot = *request.plot;
  const pictures::LockPicture picture(chart, plot.options);
  try {
    ReplaceFile(plot.output, picture.Render(plot.format));
  } catch (const Failure& f) {
    return ReportFailure(f.number(), plot.output);
  }
  return 0;
}

}  // namespace lokr::cli
