#include "cli/options/tolerance_options.h"

#include <cstdint>
#include <limits>

#include "cli/tolerance_output.h"
#include "cli/usage_error.h"
#include "cli/value_readers.h"
#include "text/engineering_text.h"
#include "tolerance/tolerance_test_values.h"

namespace lokr::cli {

namespace {

// The tolerance entry screen's test values (F1), as typed here, taken for an option left out.
const std::string kDefaultR = EngineeringText(kToleranceTestValues.r_percent);
const std::string kDefaultC = EngineeringText(kToleranceTestValues.c_percent);
const std::string kDefaultKv = EngineeringText(kToleranceTestValues.kv_percent);
const std::string kDefaultKd = EngineeringText(kToleranceTestValues.kd_percent);
const std::string kDefaultPmLimit = EngineeringText(kToleranceTestValues.pm_limit_deg);
constexpr unsigned kMostThreads = 1024;

double PercentOf(const std::string& option, const std::string& typed, const std::string& fallback) {
  const std::string text = typed.empty() ? fallback : typed;
  const float v = ValueIn(option, text, Unit::kPercent);
  if (!(v >= 0 && v < 100))
    throw UsageError(option, "'" + text + "' must be from 0 to below 100 (percent)");
  return v;
}

}  // namespace

void AddToleranceOptions(CLI::App& sub, ToleranceOptions& t) {
  sub.add_option("--r-tol", t.r_tol,
                 "tolerance of R1 and R2 [%, 0 to below 100] (default " + kDefaultR + ")")
      ->type_name("VALUE[%]");
  sub.add_option("--c-tol", t.c_tol,
                 "tolerance of C1 and C2 [%, 0 to below 100] (default " + kDefaultC + ")")
      ->type_name("VALUE[%]");
  sub.add_option("--kv-tol", t.kv_tol,
                 "tolerance of the VCO gain KV [%, 0 to below 100] (default " + kDefaultKv + ")")
      ->type_name("VALUE[%]");
  sub.add_option(
         "--kd-tol", t.kd_tol,
         "tolerance of the detector constant KD [%, 0 to below 100] (default " + kDefaultKd + ")")
      ->type_name("VALUE[%]");
  sub.add_option("--trials", t.trials,
                 "random trials [1 to " + std::to_string(kMaxTrials) + "] (default " +
                     std::to_string(kToleranceTestValues.trials) + ")")
      ->type_name("N");
  sub.add_option("--seed", t.seed,
                 "seed of the trials' random numbers [0 to 2^64-1] (default " +
                     std::to_string(kToleranceTestValues.seed) + ")")
      ->type_name("N");
  sub.add_option("--spread", t.spread,
                 "how a part spreads over its tolerance: uniform, or gaussian with the tolerance "
                 "at 3 sigma (cut there) (default " +
                     std::string(SpreadName(kToleranceTestValues.spread)) + ")")
      ->type_name("uniform|gaussian");
  sub.add_option(
         "--pm-limit", t.pm_limit,
         "count the trials with a phase margin below this [deg] (default " + kDefaultPmLimit + ")")
      ->type_name("VALUE[deg]");
  sub.add_option("--threads", t.threads,
                 "threads the trials run on [1 to 1024] (default: one a core); the results do "
                 "not depend on it")
      ->type_name("N");
}

ToleranceSettings ToleranceSettingsOf(const ToleranceOptions& t) {
  ToleranceSettings settings = kToleranceTestValues;
  settings.r_percent = PercentOf("--r-tol", t.r_tol, kDefaultR);
  settings.c_percent = PercentOf("--c-tol", t.c_tol, kDefaultC);
  settings.kv_percent = PercentOf("--kv-tol", t.kv_tol, kDefaultKv);
  settings.kd_percent = PercentOf("--kd-tol", t.kd_tol, kDefaultKd);
  if (!t.trials.empty())
    settings.trials = static_cast<int>(WholeNumberOf("--trials", t.trials, 1, kMaxTrials));
  if (!t.seed.empty())
    settings.seed = WholeNumberOf("--seed", t.seed, 0, std::numeric_limits<std::uint64_t>::max());
  if (t.spread == "gaussian") {
    settings.spread = Spread::kGaussian;
  } else if (!t.spread.empty() && t.spread != "uniform") {
    throw UsageError("--spread", "'" + t.spread + "' must be uniform or gaussian");
  }
  settings.pm_limit_deg =
      ValueIn("--pm-limit", t.pm_limit.empty() ? kDefaultPmLimit : t.pm_limit, Unit::kDegrees);
  if (!t.threads.empty())
    settings.threads =
        static_cast<unsigned>(WholeNumberOf("--threads", t.threads, 1, kMostThreads));
  return settings;
}

}  // namespace lokr::cli
