// lokr cp standard and lokr cp tolerance run as the real program: a candidate's figures
// are the analysis of its values, the picked one is saved and read back, the trials do not
// depend on the threads, no tolerance is no spread, a loop with no gain margin says so,
// and every refusal has its status and names its option.

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "chargepump/analysis.h"
#include "cli/number_text.h"
#include "cli/run_lokr.h"
#include "support/scripted_session.h"

namespace lokr::testing {
namespace {

using Json = nlohmann::json;
using chargepump::FilterForm;
using cli::ShortestText;

Json RunJson(const ScriptedSession& s, const std::vector<std::string>& args) {
  const LokrResult r = RunLokr(s.folder(), args);
  EXPECT_EQ(r.status, 0) << r.err;
  return r.status == 0 ? Json::parse(r.out) : Json();
}

const chargepump::LoopParts kCheckParts{5e-3, 105e6, 5800, 1e6};

chargepump::Filter FilterOf(const Json& c, int order) {
  chargepump::Filter f{{FilterForm::kPassive, order}, {}};
  f.parts.C1 = c["c1_f"], f.parts.C2 = c["c2_f"], f.parts.R2 = c["r2_ohm"];
  if (order >= 3) f.parts.C3 = c["c3_f"], f.parts.R3 = c["r3_ohm"];
  if (order == 4) f.parts.C4 = c["c4_f"], f.parts.R4 = c["r4_ohm"];
  return f;
}

TEST(CpStandardCommand, EveryCandidatesFiguresAreTheAnalysisOfItsSeriesValues) {
  ScriptedSession s;
  for (const int order : {3, 4}) {
    SCOPED_TRACE(order);
    const Json out = RunJson(s, {"cp", "standard", "--order", std::to_string(order), "--json"});
    const Json& standard = out["standard"];
    EXPECT_EQ(standard["ranked_against"], "targets");
    EXPECT_EQ(standard["targets"]["fc_hz"].get<double>(), 60.6e3);
    const Json& candidates = standard["candidates"];
    ASSERT_EQ(candidates.size(), order == 3 ? 32u : 128u);
    double previous = 0;
    for (const Json& c : candidates) {
      const chargepump::Analysis a = chargepump::AnalyzeLoop(kCheckParts, FilterOf(c, order));
      EXPECT_EQ(c["fc_hz"].get<double>(), a.fc_hz);
      EXPECT_EQ(c["pm_deg"].get<double>(), a.pm_deg);
      const double e_fc = (a.fc_hz - 60.6e3) / 60.6e3, e_pm = (a.pm_deg - 54.5) / 54.5;
      EXPECT_NEAR(c["score"].get<double>(), e_fc * e_fc + e_pm * e_pm, 1e-16);
      EXPECT_GE(c["score"].get<double>(), previous);
      previous = c["score"];
    }
    // The series' decimals, as typed.
    EXPECT_EQ(ShortestText(candidates[0]["r2_ohm"].get<double>()), "4300");
  }
}

TEST(CpStandardCommand, PickedCandidateIsSavedAndAnalysesAgainToItsRow) {
  ScriptedSession s;
  const Json picked = RunJson(s, {"cp", "standard", "--pick", "2", "-o", "snapped", "--json"});
  EXPECT_EQ(picked["saved"], "SNAPPED.LKP");
  const Json& row = picked["standard"]["candidates"][1];
  EXPECT_EQ(picked["figures"]["fc_hz"], row["fc_hz"]);
  EXPECT_EQ(picked["figures"]["pm_deg"], row["pm_deg"]);
  const Json again = RunJson(s, {"cp", "analyze", "SNAPPED", "--json"});
  EXPECT_EQ(again["components"]["c3_f"], row["c3_f"]);
  EXPECT_EQ(again["figures"], picked["figures"]);

  // Components given: the candidates are ranked against their own fc and PM.
  const Json& c = again["components"];
  const Json own = RunJson(
      s, {"cp", "standard", "--series", "e96", "--c1", ShortestText(c["c1_f"].get<double>()),
          "--c2", "2.1n", "--r2", "4.2k", "--c3", "7p", "--r3", "61k", "--json"});
  EXPECT_EQ(own["standard"]["ranked_against"], "own figures");
  EXPECT_EQ(own["standard"]["targets"]["fc_hz"], own["figures"]["fc_hz"]);
  EXPECT_EQ(own["standard"]["series"], "E96");
  for (const Json& candidate : own["standard"]["candidates"]) {
    const double r3 = candidate["r3_ohm"];
    EXPECT_TRUE(r3 == 60.4e3 || r3 == 61.9e3) << r3;  // E96's neighbours of 61k
  }

  const LokrResult csv = RunLokr(s.folder(), {"cp", "standard", "--order", "2", "--csv"});
  ASSERT_EQ(csv.status, 0);
  EXPECT_TRUE(csv.out.starts_with("rank,c1_f,c2_f,r2_ohm,fc_hz,pm_deg,score,failure\n1,"))
      << csv.out;
  EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), 1 + 8);
}

TEST(CpToleranceCommand, ResultsDoNotDependOnTheThreads) {
  ScriptedSession s;
  for (const char* format : {"--json", "--csv", "--icp-tol=3"}) {
    const std::vector<std::string> base = {"cp",       "tolerance", "--order",  "4",
                                           "--trials", "5000",      "--spread", "gaussian",
                                           "--seed",   "99",        format};
    std::vector<std::string> one = base, many = base;
    one.insert(one.end(), {"--threads", "1"});
    many.insert(many.end(), {"--threads", "6"});
    const LokrResult a = RunLokr(s.folder(), one), b = RunLokr(s.folder(), many);
    EXPECT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(a.out, b.out) << format;
  }
}

TEST(CpToleranceCommand, NoToleranceIsNoSpreadAroundTheAnalysis) {
  ScriptedSession s;
  const Json out = RunJson(s, {"cp", "tolerance", "--r-tol", "0", "--c-tol", "0", "--kv-tol", "0",
                               "--trials", "200", "--json"});
  const Json& t = out["tolerance"];
  EXPECT_EQ(t["settings"]["icp_percent"].get<double>(), 0);
  EXPECT_EQ(t["corners"]["count"], 1);
  for (const char* key : {"fc_hz", "pm_deg", "gain_margin_db", "bandwidth_3db_hz", "peaking_db"}) {
    SCOPED_TRACE(key);
    const Json& f = t["figures"][key];
    EXPECT_EQ(t["nominal"][key], out["figures"][key]);
    EXPECT_EQ(f["count"], 200);
    EXPECT_EQ(f["min"], out["figures"][key]);
    EXPECT_EQ(f["max"], out["figures"][key]);
  }
}

TEST(CpToleranceCommand, ASecondOrderLoopHasNoGainMargin) {
  ScriptedSession s;
  const Json out = RunJson(s, {"cp", "tolerance", "--order", "2", "--trials", "300", "--json"});
  const Json& t = out["tolerance"];
  EXPECT_TRUE(t["nominal"]["gain_margin_db"].is_null());
  EXPECT_EQ(t["figures"]["gain_margin_db"]["count"], 0);
  EXPECT_EQ(t["figures"]["pm_deg"]["count"], 300);
  EXPECT_EQ(t["corners"]["figures"]["gain_margin_db"]["count"], 0);
  const LokrResult text = RunLokr(s.folder(), {"cp", "tolerance", "--order", "2", "--trials", "9"});
  EXPECT_NE(text.out.find("gain margin (dB)            none  no trial gave it\n"),
            std::string::npos)
      << text.out;
}

TEST(CpStandardToleranceCommands, RefusalsExit2NamingTheOption) {
  ScriptedSession s;
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  const Case cases[] = {
      {{"cp", "standard", "--series", "E7"},
       "lokr cp standard: --series: 'E7' is not one of E6, E12, E24, E48, E96, E192"},
      {{"cp", "standard", "--pick", "0"},
       "lokr cp standard: --pick: '0' must be a whole number from 1 to 128"},
      {{"cp", "standard", "--pick", "33"},
       "lokr cp standard: --pick: '33': there are 32 candidates"},
      {{"cp", "standard", "-o", "x"},
       "lokr cp standard: -o: saves a picked candidate: give --pick N"},
      {{"cp", "standard", "--pick", "1", "--csv"},
       "lokr cp standard: --csv: is the candidates' table: --pick prints a loop"},
      {{"cp", "standard", "--icp", "0"}, "lokr cp standard: --icp: must be greater than 0"},
      {{"cp", "tolerance", "--icp-tol", "100"},
       "lokr cp tolerance: --icp-tol: '100' must be from 0 to below 100 (percent)"},
      {{"cp", "tolerance", "--trials", "1000001"},
       "lokr cp tolerance: --trials: '1000001' must be a whole number from 1 to 1000000"},
      {{"cp", "tolerance", "--spread", "flat"},
       "lokr cp tolerance: --spread: 'flat' must be uniform or gaussian"},
      {{"cp", "tolerance", "--json", "--csv"},
       "lokr cp tolerance: --csv: give --json or --csv, not both"},
      {{"cp", "tolerance", "--fc", "1k", "--c1", "1n"},
       "lokr cp tolerance: --c1: give the targets (as cp design) or the components (as cp "
       "analyze), not both"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    const LokrResult r = RunLokr(s.folder(), c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.says);
    EXPECT_EQ(r.out, "");
  }
  EXPECT_EQ(RunLokr(s.folder(), {"cp", "tolerance", "--kd-tol", "1"}).status, 2);
  const LokrResult missing = RunLokr(s.folder(), {"cp", "standard", "NONE"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("lokr: error 53: "), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace lokr::testing
