// lokr lock: the active-integrator loop's frequency jump simulated in time with its
// detector: lock time, cycle slips, phase offset and overshoot beside the described
// lock-in and pull-in figures (FL, TL, FP, TP), as text or JSON, the time series as CSV,
// and its picture with -o.

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "cli/chargepump/cp_lock_options.h"
#include "cli/chargepump/cp_lock_output.h"
#include "cli/chargepump/cp_lock_picture.h"
#include "cli/chargepump/cp_lock_stop.h"
#include "cli/command_output.h"
#include "cli/commands/finished_design.h"
#include "cli/commands/sub_commands.h"
#include "cli/design_json.h"
#include "cli/number_text.h"
#include "cli/options/analysis_flags.h"
#include "cli/options/design_parameters.h"
#include "cli/options/loaded_design.h"
#include "cli/options/output_format.h"
#include "lock/active_lock.h"
#include "report/detector_names.h"

namespace lokr::cli {

namespace {

struct LockOptions {
  DesignOptions design;
  CpLockTexts lock;
  LockPictureTexts picture;
  bool json = false, csv = false;
};

LockJump JumpOf(const lock::ActiveLockInputs& in) {
  return {in.from_hz, in.to_hz,
          lock::PlanJump(std::round(in.loop.N), in.loop.FR, in.from_hz, in.to_hz, false)};
}

// The jump as a step of the reference, which the described ranges are of.
double ReferenceStepHz(const LockJump& j) { return (j.to_hz - j.from_hz) / j.plan.n_from; }

std::string DescribedLines(const DesignState& ds, const LockJump& jump) {
  const auto range = [&](float f_hz) {
    return LockFigure(f_hz, "Hz") + " at the reference (" + LockFigure(f_hz * double{ds.N}, "Hz") +
           " at the output)";
  };
  std::string out = "Described\n";
  out += LockLine("FL", range(ds.FL));
  out += LockLine("TL", LockFigure(ds.TL, "s"));
  out += LockLine("FP", range(ds.FP));
  out += LockLine("TP", LockFigure(ds.TP, "s"));
  const double step = ReferenceStepHz(jump);
  out += LockLine("reference step", LockFigure(step, "Hz") + " (" +
                                        LockNumber(std::fabs(step) / ds.FL) + " FL, " +
                                        LockNumber(std::fabs(step) / ds.FP) + " FP)");
  return out;
}

int PrintLock(const std::string& command, const LockOptions& a, const LockPictureRequest& picture,
              const Json& inputs, const DesignRun& run) {
  const DesignState& ds = run.ds;
  const lock::ActiveLockInputs in = ActiveLockInputsOf(a.lock, ds);
  lock::LockResult result;
  int stopped_status = 0;
  {
    const SignalStopWatch watch;
    result = lock::SimulateActiveLock(in, watch.token());
    stopped_status = watch.StoppedStatus();
  }
  if (result.end == lock::RunEnd::kDiverged)
    PrintError("lokr " + command + ": warning: the loop ran away at " +
               SixDigitText(result.t_end_s) + " s");
  if (picture.wanted()) {
    const int status =
        WriteLockPicture(picture, LockChartOf(in.criteria, result, "Active loop lock"));
    if (status != 0) return status;
  }
  const LockJump jump = JumpOf(in);
  if (a.csv) {
    Print(LockSeriesCsv(result));
  } else if (a.json) {
    Json out = DesignJson(command, inputs, run);
    out["lock"] = JumpJson(jump, in.criteria, in.duration_s, in.event_tolerance_s);
    out["described"] = {{"fl_hz", ds.FL},
                        {"tl_s", ds.TL},
                        {"fp_hz", ds.FP},
                        {"tp_s", ds.TP},
                        {"reference_step_hz", ReferenceStepHz(jump)}};
    AddLockResultJson(out, result, jump.plan.fpfd_to);
    PrintJson(std::move(out));
  } else {
    const DetectorNames* names = FindDetectorNames(ds.DetectorType);
    std::string text = "Lock, active-integrator loop, " +
                       std::string(names ? names->menu_text : "detector") + "\n";
    text += LockLine("FO", LockFigure(ds.FO, "Hz"));
    text += LockLine("PM", LockNumber(ds.PMFO, "deg"));
    text += DescribedLines(ds, jump);
    text += JumpLines(jump, result.target_hz, in.criteria);
    text += LockResultLines(result, jump.plan.fpfd_to);
    Print(text);
  }
  if (result.end == lock::RunEnd::kStopped) {
    PrintError("lokr " + command + ": stopped at " + SixDigitText(result.t_end_s) + " s");
    return stopped_status;
  }
  return 0;
}

int RunLock(const std::string& command, const LockOptions& a) {
  CheckOneFormat(a.json, a.csv);
  const LockPictureRequest picture = LockPictureRequestOf(a.picture);
  return RunToResults(command, a.design, a.json, [&](const Json& inputs, const DesignRun& run) {
    return PrintLock(command, a, picture, inputs, run);
  });
}

}  // namespace

void SetUpLockCommand(CLI::App& sub, CommandRun& run) {
  auto a = MakeOptions<LockOptions>(run);
  AddOldDesignParameters(sub, a->design.parameters);
  AddLoadedDesignOptions(sub, a->design.loaded);
  AddAnalysisFlags(sub, a->design.flags);
  AddLockRunOptions(sub, a->lock);
  AddLockPictureOptions(sub, a->picture);
  AddJsonFlag(sub, a->json);
  sub.add_flag("--csv", a->csv, "the time series: a header row and one line a sample");
  sub.callback([a, &run, command = sub.get_name()] { run.status = RunLock(command, *a); });
}

}  // namespace lokr::cli
