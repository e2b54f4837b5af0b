#pragma once
// What `lokr cp lock` and `lokr lock` print of a run: its jump, its settings and results
// as text, as keys added to the loop's JSON object, or the time series as CSV.

#include <string>
#include <string_view>

#include "cli/chargepump/cp_loop.h"
#include "cli/json_writer.h"
#include "lock/frequency_jump.h"
#include "lock/lock_result.h"
#include "lock/lock_tracker.h"
#include "lock/pump_lock.h"

namespace lokr::cli {

// Five digits and the SI prefix before the unit ("2.2563 MHz"), a plain number ("5800.25"),
// and a line "  label              = value".
std::string LockFigure(double v, std::string_view unit);
std::string LockNumber(double v, std::string_view unit = "");
std::string LockLine(std::string label, const std::string& value);

// Either loop's jump: the "Jump at t = 0" lines and its JSON object (with the run's band,
// duration and event tolerance).
struct LockJump {
  double from_hz, to_hz;
  lock::JumpPlan plan;
};
std::string JumpLines(const LockJump& jump, double target_hz, const lock::LockCriteria& c);
Json JumpJson(const LockJump& jump, const lock::LockCriteria& c, double duration_s,
              double event_tolerance_s);

// Either loop's run: its lines from "Run" on, and its results and series as JSON keys;
// fpfd_hz, the comparison frequency after the jump, turns the phase offset into degrees.
std::string LockResultLines(const lock::LockResult& r, double fpfd_hz);
void AddLockResultJson(Json& out, const lock::LockResult& r, double fpfd_hz);

// The charge-pump loop's: its text, and its run's keys added to the loop's object.
std::string CpLockText(const CpLoop& loop, const lock::PumpLockInputs& in,
                       const lock::LockResult& r);
void AddCpLockJson(Json& out, const lock::PumpLockInputs& in, const lock::LockResult& r);

// t_s,frequency_error_hz,phase_error_deg,tuning_v and a row a sample.
std::string LockSeriesCsv(const lock::LockResult& r);

// "duration", "stopped" or "runaway".
const char* RunEndKey(lock::RunEnd end);

}  // namespace lokr::cli
