// lokr cp lock: a charge-pump loop's frequency jump simulated in time: its lock time,
// cycle slips, phase offset and overshoot as text or JSON, the time series as CSV, and its
// picture with -o.

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "cli/chargepump/cp_commands.h"
#include "cli/chargepump/cp_lock_options.h"
#include "cli/chargepump/cp_lock_output.h"
#include "cli/chargepump/cp_lock_picture.h"
#include "cli/chargepump/cp_lock_stop.h"
#include "cli/chargepump/cp_loop.h"
#include "cli/chargepump/cp_loop_output.h"
#include "cli/chargepump/cp_options.h"
#include "cli/chargepump/cp_source.h"
#include "cli/command_output.h"
#include "cli/number_text.h"
#include "cli/options/output_format.h"
#include "lock/pump_lock.h"

namespace lokr::cli {

namespace {

struct CpLockOptions {
  CpLoopOptions loop;
  CpLockTexts lock;
  LockPictureTexts picture;
  bool json = false, csv = false;
};

int RunLock(const std::string& command, const CpLockOptions& a) {
  CheckOneFormat(a.json, a.csv);
  const LockPictureRequest picture = LockPictureRequestOf(a.picture);
  const CpSource source = ReadCpSource(a.loop);
  const CpLoop loop = MakeCpLoop(source, CpFilterFrom::kAsGiven);
  const lock::PumpLockInputs in = CpLockInputs(a.lock, loop);
  ReportCpWarnings(command, loop);
  lock::LockResult result;
  int stopped_status = 0;
  {
    const SignalStopWatch watch;
    result = lock::SimulatePumpLock(in, watch.token());
    stopped_status = watch.StoppedStatus();
  }
  if (result.end == lock::RunEnd::kDiverged)
    PrintError("lokr " + command + ": warning: the loop ran away at " +
               SixDigitText(result.t_end_s) + " s");
  if (picture.wanted()) {
    const int status =
        WriteLockPicture(picture, LockChartOf(in.criteria, result, "Charge-pump loop lock"));
    if (status != 0) return status;
  }
  if (a.csv) {
    Print(LockSeriesCsv(result));
  } else if (a.json) {
    Json out = CpLoopJson(command, source, loop);
    AddCpLockJson(out, in, result);
    PrintJson(std::move(out));
  } else {
    Print(CpLockText(loop, in, result));
  }
  if (result.end == lock::RunEnd::kStopped) {
    PrintError("lokr " + command + ": stopped at " + SixDigitText(result.t_end_s) + " s");
    return stopped_status;
  }
  return 0;
}

}  // namespace

void SetUpCpLockCommand(CLI::App& sub, CommandRun& run) {
  auto a = MakeOptions<CpLockOptions>(run);
  AddCpLoopOptions(sub, a->loop, {.targets = true, .components = true});
  AddCpLockOptions(sub, a->lock);
  AddLockPictureOptions(sub, a->picture);
  AddJsonFlag(sub, a->json);
  sub.add_flag("--csv", a->csv, "the time series: a header row and one line a sample");
  sub.callback([a, &run, command = CpCommandName(sub)] {
    run.status = RunCpCommand(command, [&] { return RunLock(command, *a); });
  });
}

}  // namespace lokr::cli
