#include "cli/chargepump/cp_plot_pictures.h"

#include <cmath>

#include "chargepump/loop_evaluator.h"
#include "cli/chargepump/cp_lock_picture.h"
#include "cli/chargepump/cp_lock_stop.h"
#include "cli/chargepump/cp_noise_output.h"
#include "cli/command_output.h"
#include "cli/number_text.h"
#include "cli/usage_error.h"
#include "pictures/chargepump_charts.h"
#include "pictures/chargepump_noise_chart.h"
#include "pictures/optimize_picture.h"

namespace lokr::cli {

namespace {

constexpr double kMaxDecades = 20;  // the sampled chart's limit

constexpr CpPicture kCpPictures[] = {
    {"bode",
     "the Bode plot: open loop, closed loop, error and phase margin with fc and fpfd marked "
     "(the default)",
     true, false, CpBodePictureBytes},
    {"tolerance",
     "the tolerance histograms of fc, PM, gain margin, -3 dB bandwidth and peaking, with the "
     "tolerance options of lokr cp tolerance",
     false, false, CpTolerancePictureBytes},
    {"noise",
     "the phase noise of each source and the total, the band shaded, the integrated figures "
     "beside it, with the sources of lokr cp noise",
     false, true, CpNoisePictureBytes},
    {"lock",
     "a frequency jump in time: the frequency error with the lock band and lock time, the "
     "phase error under it, with the run options of lokr cp lock",
     false, false, CpLockPictureBytes},
    {"optimize",
     "the jitter against fc over lokr cp optimize's search, a curve a margin, the optimum "
     "marked, with its options (--fc and --pm FROM:TO, --min-pm, --max-spur) and sources",
     false, true, CpOptimizePictureBytes, true},
};

}  // namespace

std::span<const CpPicture> CpPictures() { return kCpPictures; }

std::string CpBodePictureBytes(const CpPictureRequest& request, const CpLoop& loop) {
  pictures::FrequencyRange range =
      pictures::ChargePumpBodeRange(loop.analysis.fc_hz, loop.parts.fpfd);
  if (request.from_hz) range.from_hz = *request.from_hz;
  if (request.to_hz) range.to_hz = *request.to_hz;
  // Where one end was typed, it is the one to change; the other's default is shown.
  const char* moved = request.to_hz ? "--to" : "--from";
  if (!(range.to_hz > range.from_hz)) {
    if (request.from_hz && request.to_hz) throw UsageError("--to", "must be above --from");
    throw UsageError(
        moved, request.to_hz
                   ? "must be above --from (" + ShortestText(range.from_hz) + " Hz by default)"
                   : "must be below --to (" + ShortestText(range.to_hz) + " Hz by default)");
  }
  if (!(std::log10(range.to_hz / range.from_hz) <= kMaxDecades))
    throw UsageError(moved, "--from to --to spans more than 20 decades");
  return pictures::ChargePumpBodePicture(loop.parts, loop.filter, loop.analysis, range,
                                         request.options)
      .Render(request.format);
}

std::string CpTolerancePictureBytes(const CpPictureRequest& request, const CpLoop& loop) {
  const chargepump::LoopEvaluator evaluator(loop.parts, loop.filter);
  return pictures::TolerancePicture(pictures::ChargePumpToleranceChart(request.tolerance),
                                    request.tolerance,
                                    RunToleranceAnalysis(evaluator.Parts(), evaluator,
                                                         request.tolerance, CommandStopToken()),
                                    request.options)
      .Render(request.format);
}

std::string CpNoisePictureBytes(const CpPictureRequest& request, const CpLoop& loop) {
  const noise::PhaseNoiseResult result = RunCpNoise(loop, request.noise, {});
  return pictures::NoisePicture(pictures::ChargePumpNoiseChart(loop.parts, loop.analysis, result),
                                request.options)
      .Render(request.format);
}

std::string CpLockPictureBytes(const CpPictureRequest& request, const CpLoop& loop) {
  const lock::PumpLockInputs in = CpLockInputs(request.lock, loop);
  lock::LockResult result;
  {
    const SignalStopWatch watch;
    result = lock::SimulatePumpLock(in, watch.token());
  }
  return pictures::LockPicture(LockChartOf(in.criteria, result, "Charge-pump loop lock"),
                               request.options)
      .Render(request.format);
}

std::string CpOptimizePictureBytes(const CpPictureRequest& request, const CpLoop& loop) {
  const CpOptimization& o = *request.optimization;
  const pictures::OptimizeChart chart{
      .bandwidth_symbol = "fc",
      .scan = o.search.scan,
      .searched_hz = o.fc,
      .optimum = {loop.design.targets->fc_hz, loop.design.targets->pm_deg, o.at_best.jitter_s_rms},
      .band = {o.at_best.min_hz, o.at_best.max_hz},
      .min_pm_deg = o.loop.min_pm_deg,
      .max_spur_dbc = o.loop.max_spur_dbc,
  };
  return pictures::OptimizePicture(chart, request.options).Render(request.format);
}

}  // namespace lokr::cli
