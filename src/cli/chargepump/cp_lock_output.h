#pragma once
// What `lokr cp lock` prints of a run: its jump, its settings and results as text, as keys
// added to the loop's JSON object, or the time series as CSV.

#include <string>

#include "cli/chargepump/cp_loop.h"
#include "cli/json_writer.h"
#include "lock/lock_result.h"
#include "lock/pump_lock.h"

namespace lokr::cli {

std::string CpLockText(const CpLoop& loop, const lock::PumpLockInputs& in,
                       const lock::LockResult& r);
// The run's settings, results and series into `out` (the loop's object).
void AddCpLockJson(Json& out, const lock::PumpLockInputs& in, const lock::LockResult& r);
// t_s,frequency_error_hz,phase_error_deg,tuning_v and a row a sample.
std::string LockSeriesCsv(const lock::LockResult& r);

// "duration", "stopped" or "runaway".
const char* RunEndKey(lock::RunEnd end);

}  // namespace lokr::cli
