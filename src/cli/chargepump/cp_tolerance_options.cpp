#include "cli/chargepump/cp_tolerance_options.h"

#include "cli/options/tolerance_options.h"
#include "cli/tolerance_output.h"
#include "cli/usage_error.h"
#include "text/engineering_text.h"
#include "tolerance/tolerance_test_values.h"

namespace lokr::cli {

namespace {

std::string Default(double percent) { return " (default " + EngineeringText(percent) + ")"; }

}  // namespace

void AddCpToleranceOptions(CLI::App& sub, CpToleranceOptions& t) {
  const ToleranceSettings& d = kToleranceTestValues;
  sub.add_option(
         "--r-tol", t.r_tol,
         "tolerance of every resistor of the filter [%, 0 to below 100]" + Default(d.r_percent))
      ->type_name("VALUE[%]");
  sub.add_option(
         "--c-tol", t.c_tol,
         "tolerance of every capacitor of the filter [%, 0 to below 100]" + Default(d.c_percent))
      ->type_name("VALUE[%]");
  sub.add_option("--kv-tol", t.kv_tol,
                 "tolerance of the VCO's Kvco [%, 0 to below 100]" + Default(d.kv_percent))
      ->type_name("VALUE[%]");
  sub.add_option(
         "--icp-tol", t.icp_tol,
         "tolerance of the charge pump's current Icp [%, 0 to below 100]" + Default(d.kd_percent))
      ->type_name("VALUE[%]");
  sub.add_option("--trials", t.trials,
                 "random trials [1 to " + std::to_string(kMaxTrials) + "] (default " +
                     std::to_string(d.trials) + ")")
      ->type_name("N");
  sub.add_option("--seed", t.seed,
                 "seed of the trials' random numbers [0 to 2^64-1] (default " +
                     std::to_string(d.seed) + ")")
      ->type_name("N");
  sub.add_option("--spread", t.spread,
                 "how a part spreads over its tolerance: uniform, or gaussian with the tolerance "
                 "at 3 sigma (cut there) (default " +
                     std::string(SpreadName(d.spread)) + ")")
      ->type_name("uniform|gaussian");
  sub.add_option("--pm-limit", t.pm_limit,
                 "count the trials with a phase margin below this [deg]" + Default(d.pm_limit_deg))
      ->type_name("VALUE[deg]");
  sub.add_option("--threads", t.threads,
                 "threads the trials run on [1 to 1024] (default: one a core); the results do "
                 "not depend on it")
      ->type_name("N");
}

ToleranceSettings CpToleranceSettingsOf(const CpToleranceOptions& t) {
  const ToleranceOptions as_active{t.r_tol, t.c_tol,  t.kv_tol,   t.icp_tol, t.trials,
                                   t.seed,  t.spread, t.pm_limit, t.threads};
  try {
    return ToleranceSettingsOf(as_active);
  } catch (const UsageError& e) {
    if (e.option() == "--kd-tol") throw UsageError("--icp-tol", e.message());
    throw;
  }
}

}  // namespace lokr::cli
