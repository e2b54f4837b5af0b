// lokr cp lock, lokr lock and lokr plot --lock run as the real program: their results
// against the lock simulation called on the loop the same values make, the time series,
// every refusal with its status and the option it names, and a run ended early by SIGTERM.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <numbers>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "chargepump/analysis.h"
#include "chargepump/synthesis.h"
#include "cli/run_lokr.h"
#include "lock/active_lock.h"
#include "lock/pump_lock.h"
#include "support/scripted_session.h"

extern char** environ;

namespace lokr::testing {
namespace {

using Json = nlohmann::json;

TEST(CpLockCommand, JumpsTheDefaultLoopAsTheSimulationDoes) {
  ScriptedSession s;
  const LokrResult r =
      RunLokr(s.folder(), {"cp", "lock", "--jump", "10M", "--reset-delay", "1n", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const Json out = Json::parse(r.out);

  // The published third-order check, fpfd 10 MHz / 10: ten channels, the pump at Icp.
  const chargepump::LoopParts parts{5e-3, 105e6, 5800, 1e6};
  lock::PumpLockInputs in;
  in.parts = parts;
  in.filter = chargepump::Synthesize(parts, {chargepump::FilterForm::kPassive, 3},
                                     {60.6e3, 54.5, 1.136, 0.6, 0})
                  .filter;
  in.from_hz = 5.8e9;
  in.to_hz = 5.81e9;
  in.iup = in.idn = 5e-3;
  in.reset_delay_s = 1e-9;
  in.criteria.tol_hz = 1e3;
  in.duration_s = 40 / chargepump::AnalyzeLoop(parts, in.filter).fc_hz;
  const lock::LockResult want = lock::SimulatePumpLock(in);

  ASSERT_TRUE(want.lock_time_s.has_value());
  EXPECT_EQ(out["lock_time_s"].get<double>(), *want.lock_time_s);
  EXPECT_EQ(out["cycle_slips"].get<std::int64_t>(), want.cycle_slips);
  EXPECT_EQ(out["overshoot_hz"].get<double>(), want.overshoot_hz);
  EXPECT_EQ(out["phase_offset_s"].get<double>(), want.phase_offset_s);
  EXPECT_EQ(out["lock"]["jump_by"], "divider");
  EXPECT_EQ(out["lock"]["n_to"].get<double>(), 5810);
  EXPECT_EQ(out["end"], "duration");
  EXPECT_EQ(out["series"]["t_s"].size(), want.samples.size());
}

TEST(CpLockCommand, TimeSeriesAsCsvIsDecimated) {
  ScriptedSession s;
  const LokrResult r = RunLokr(
      s.folder(), {"cp", "lock", "--jump", "1.5M", "--duration", "1m", "--samples", "50", "--csv"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream lines(r.out);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "t_s,frequency_error_hz,phase_error_deg,tuning_v");
  int rows = 0;
  double first_error = 0;
  for (; std::getline(lines, line); ++rows)
    if (rows == 0) first_error = std::stod(line.substr(line.find(',') + 1));
  EXPECT_LE(rows, 50);
  EXPECT_GE(rows, 40);
  EXPECT_NEAR(first_error, -1.5e6, 1e-3);  // a jump of 1.5 channels moves the reference
}

TEST(CpLockCommand, RefusesBadUsageNamingTheOption) {
  struct Refusal {
    std::vector<std::string> args;
    std::string option;
  };
  const Refusal cases[] = {
      {{"--jump", "1M", "--to-hz", "6G"}, "--jump"},
      {{"--duration", "20"}, "--duration"},
      {{"--fpfd", "100M", "--duration", "3"}, "--duration"},  // 3e8 detector cycles
      {{"--mash", "5"}, "--mash"},
      {{"--rails", "3:1"}, "--rails"},
      {{"--rails", "3"}, "--rails"},
      {{"--reset-delay", "1u"}, "--reset-delay"},
      {{"--tol-hz", "0"}, "--tol-hz"},
      {{"--json", "--csv"}, "--csv"},
      {{"--size", "800x500"}, "--size"},
      {{"-o", "lock.txt"}, "-o"},
  };
  ScriptedSession s;
  for (const Refusal& c : cases) {
    std::vector<std::string> args = {"cp", "lock"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const LokrResult r = RunLokr(s.folder(), args);
    EXPECT_EQ(r.status, 2) << c.option;
    EXPECT_EQ(r.err.rfind("lokr cp lock: " + c.option + ": ", 0), 0U) << r.err;
    EXPECT_TRUE(r.out.empty()) << c.option;
  }
}

TEST(LockCommand, StepsTheSampleDesignAsTheSimulationDoesBesideItsDescribedFigures) {
  ScriptedSession s;
  const LokrResult r = RunLokr(s.folder(), {"lock", "--jump", "50k", "--duration", "5m", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const Json out = Json::parse(r.out);
  const Json& in = out["inputs"];
  lock::ActiveLockInputs want;
  want.loop = {in["r1_ohm"].get<double>(),
               in["c1_f"].get<double>(),
               in["r2_ohm"].get<double>(),
               in["c2_f"].get<double>(),
               in["kv_hz_per_v"].get<double>() * 2 * std::numbers::pi,
               in["kd_v_per_rad"].get<double>(),
               in["ka"].get<double>(),
               in["n"].get<double>(),
               in["bv_hz"].get<double>(),
               in["ko"].get<double>(),
               in["bo_hz"].get<double>(),
               in["fr_hz"].get<double>(),
               lock::ActiveDetector::kSine};
  want.from_hz = 100 * 50e3;
  want.to_hz = want.from_hz + 50e3;
  want.criteria.tol_hz = 1e3;
  want.duration_s = 5e-3;
  const lock::LockResult sim = lock::SimulateActiveLock(want);
  ASSERT_TRUE(sim.lock_time_s.has_value());
  // The design holds its values as floats: the same run to within a period.
  EXPECT_NEAR(out["lock_time_s"].get<double>(), *sim.lock_time_s, 20e-6);
  EXPECT_EQ(out["cycle_slips"].get<std::int64_t>(), sim.cycle_slips);
  EXPECT_EQ(out["described"]["fl_hz"], out["figures"]["lock_in_range_hz"]);
  EXPECT_EQ(out["described"]["tp_s"], out["figures"]["pull_in_time_s"]);
  EXPECT_DOUBLE_EQ(out["described"]["reference_step_hz"].get<double>(), 500);
}

TEST(LockCommand, PlotDrawsTheRunAndRefusesItsOptionsWithoutLock) {
  ScriptedSession s;
  const LokrResult r =
      RunLokr(s.folder(), {"plot", "--lock", "--jump", "250k", "--duration", "5m", "-o", "L.svg"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::ifstream in(s.folder() / "L.svg");
  const std::string svg((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(svg.find("frequency-error"), std::string::npos);
  EXPECT_NE(svg.find("phase-error"), std::string::npos);
  EXPECT_NE(svg.find("lock-time"), std::string::npos);
  const LokrResult refused = RunLokr(s.folder(), {"plot", "--tol-hz", "5", "-o", "L.svg"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find("--tol-hz: only with --lock"), std::string::npos) << refused.err;
}

TEST(CpLockCommand, SigtermEndsALongRunWithWhatItSimulated) {
  ScriptedSession s;
  const std::string out = (s.folder() / "out").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  // 1e8 detector cycles: many seconds.
  const char* argv[] = {LOKR_BINARY,  "cp", "lock",   "--fpfd", "10M",
                        "--duration", "10", "--json", nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, LOKR_BINARY, &actions, nullptr, const_cast<char**>(argv), environ),
            0);
  posix_spawn_file_actions_destroy(&actions);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
  std::ifstream in(out);
  const Json result = Json::parse(in);
  EXPECT_EQ(result["end"], "stopped");
  EXPECT_LT(result["t_end_s"].get<double>(), 10);
}

TEST(CpLockCommand, TheEndOfAPipedInputEndsALongRun) {
  ScriptedSession s;
  const std::string out = (s.folder() / "out").string();
  int input[2];
  ASSERT_EQ(pipe(input), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], 0);
  posix_spawn_file_actions_addclose(&actions, input[1]);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const char* argv[] = {LOKR_BINARY,  "cp", "lock",   "--fpfd", "10M",
                        "--duration", "10", "--json", nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, LOKR_BINARY, &actions, nullptr, const_cast<char**>(argv), environ),
            0);
  posix_spawn_file_actions_destroy(&actions);
  close(input[0]);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  close(input[1]);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGHUP);
  std::ifstream in(out);
  EXPECT_EQ(Json::parse(in)["end"], "stopped");
}

}  // namespace
}  // namespace lokr::testing
