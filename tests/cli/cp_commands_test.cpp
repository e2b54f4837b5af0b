// lokr cp design, analyze, sweep and netlist run as the real program, against the
// charge-pump library called on the same values: the same doubles read back from the
// JSON, the design file written and read by name, every refusal with its status and the
// value it names.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "chargepump/analysis.h"
#include "chargepump/impedance.h"
#include "chargepump/synthesis.h"
#include "cli/run_lokr.h"
#include "files/charge_pump_file.h"
#include "support/scripted_session.h"

namespace lokr::testing {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using chargepump::FilterForm;
using chargepump::FilterKind;

// A number the command line printed: the shortest text of the double, or of the float
// where the double is one exactly.
double Same(const Json& v, double want) {
  const double got = v.get<double>();
  return double{static_cast<float>(want)} == want ? double{static_cast<float>(got)} : got;
}

Json RunJson(const ScriptedSession& s, const std::vector<std::string>& args,
             const std::string& input = "") {
  const LokrResult r = RunLokr(s.folder(), args, input);
  EXPECT_EQ(r.status, 0) << r.err;
  return r.status == 0 ? Json::parse(r.out) : Json();
}

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

const chargepump::LoopParts kCheckParts{5e-3, 105e6, 5800, 1e6};

void ExpectFiguresOf(const Json& figures, const chargepump::Analysis& a) {
  EXPECT_EQ(Same(figures["fc_hz"], a.fc_hz), a.fc_hz);
  EXPECT_EQ(Same(figures["pm_deg"], a.pm_deg), a.pm_deg);
  EXPECT_EQ(figures["stable"].get<bool>(), a.stable);
  EXPECT_EQ(Same(figures["peaking_db"], a.peaking_db), a.peaking_db);
  EXPECT_EQ(Same(figures["bandwidth_3db_hz"], a.bandwidth_3db_hz), a.bandwidth_3db_hz);
  EXPECT_EQ(Same(figures["z_at_fpfd_ohm"], a.z_at_fpfd_ohm), a.z_at_fpfd_ohm);
  if (a.gain_margin_db)
    EXPECT_EQ(Same(figures["gain_margin_db"], *a.gain_margin_db), *a.gain_margin_db);
  else
    EXPECT_TRUE(figures["gain_margin_db"].is_null());
}

TEST(CpCommands, DesignByDefaultIsThePublishedThirdOrderCheckAsTheLibrarySynthesisesIt) {
  ScriptedSession s;
  const Json out = RunJson(s, {"cp", "design", "--json"});
  EXPECT_EQ(out["command"], "cp design");
  EXPECT_EQ(out["filter"], "passive order 3");
  const chargepump::Synthesis want =
      chargepump::Synthesize(kCheckParts, {FilterForm::kPassive, 3}, {60.6e3, 54.5, 1.136, 0.6, 0});
  const chargepump::Components& c = want.filter.parts;
  const Json& got = out["components"];
  EXPECT_EQ(Same(got["c1_f"], c.C1), c.C1);
  EXPECT_EQ(Same(got["c2_f"], c.C2), c.C2);
  EXPECT_EQ(Same(got["r2_ohm"], c.R2), c.R2);
  EXPECT_EQ(Same(got["c3_f"], c.C3), c.C3);
  EXPECT_EQ(Same(got["r3_ohm"], c.R3), c.R3);
  EXPECT_FALSE(got.contains("c4_f"));
  // The published values, to their four digits.
  EXPECT_NEAR(c.C1, 102.6e-12, 0.1e-12);
  EXPECT_NEAR(c.R3, 60.39e3, 10);
  // The time constants and coefficients the components realise, as the analysis has them.
  const chargepump::Analysis analysis = chargepump::AnalyzeLoop(kCheckParts, want.filter);
  ExpectFiguresOf(out["figures"], analysis);
  EXPECT_EQ(Same(out["time_constants"]["t3_s"], analysis.T.T3), analysis.T.T3);
  EXPECT_EQ(Same(out["coefficients"]["a2_f_s2"], analysis.A.A2), analysis.A.A2);
  EXPECT_NEAR(analysis.T.T3 / want.T.T3, 1, 1e-9);
  EXPECT_EQ(out["loop"]["fpfd_hz"].get<double>(), 1e6);
  EXPECT_EQ(out["inputs"]["gamma"].get<double>(), 1.136);
  EXPECT_TRUE(out["warnings"].empty());
}

TEST(CpCommands, ValuesTakeSuffixesAndUnitsAndGammaIsOneOnceATargetIsGiven) {
  ScriptedSession s;
  const Json out = RunJson(
      s, {"cp", "design", "--order", "2", "--icp", "1mA", "--kvco", "60MHz/V", "--n", "39200",
          "--fpfd", "200kHz", "--fc", "10k", "--pm", "49.2deg", "--gamma", "1.024", "--json"});
  const chargepump::Synthesis want = chargepump::Synthesize(
      {1e-3, 60e6, 39200, 200e3}, {FilterForm::kPassive, 2}, {10e3, 49.2, 1.024, 0, 0});
  EXPECT_EQ(Same(out["components"]["c1_f"], want.filter.parts.C1), want.filter.parts.C1);
  EXPECT_EQ(Same(out["components"]["r2_ohm"], want.filter.parts.R2), want.filter.parts.R2);
  EXPECT_EQ(out["design"]["fpfd_hz"].get<double>(), 200e3);
  EXPECT_FALSE(out["design"].contains("fref_hz"));

  EXPECT_EQ(RunJson(s, {"cp", "design", "--fc", "50k", "--json"})["inputs"]["gamma"], 1);
  EXPECT_EQ(RunJson(s, {"cp", "design", "--order", "4", "--json"})["inputs"]["t43"].get<double>(),
            0.4);
}

TEST(CpCommands, EveryKindSavedWithDashOReadsBackByNameAndAnalysesToTheSameFigures) {
  ScriptedSession s;
  const std::vector<std::vector<std::string>> kinds = {{"--order", "2"},
                                                       {"--order", "3"},
                                                       {"--order", "4"},
                                                       {"--active", "--order", "2"},
                                                       {"--active"}};
  for (const std::vector<std::string>& kind : kinds) {
    SCOPED_TRACE(kind.back());
    std::vector<std::string> args = {"cp", "design", "-o", "loop"};
    args.insert(args.end(), kind.begin(), kind.end());
    const LokrResult saved = RunLokr(s.folder(), args);
    ASSERT_EQ(saved.status, 0) << saved.err;
    EXPECT_TRUE(saved.out.ends_with("Saved LOOP.LKP\n")) << saved.out;
    const std::string text = Slurp(s.folder() / "LOOP.LKP");
    EXPECT_TRUE(text.starts_with("LOKR charge-pump design, version 1\r\n")) << text;

    args.push_back("--json");
    const Json designed = RunJson(s, args);
    const Json analysed = RunJson(s, {"cp", "analyze", "loop.lkp", "--json"});
    EXPECT_EQ(analysed["inputs"]["file"], "loop.lkp");
    EXPECT_EQ(analysed["components"], designed["components"]);
    EXPECT_EQ(analysed["figures"], designed["figures"]);
    EXPECT_EQ(analysed["design"], designed["design"]);
    // The file is the design's JSON, key for key.
    const ChargePumpDesign file = ParseChargePumpFile(text);
    EXPECT_EQ(file.components->C1, designed["components"]["c1_f"].get<double>());

    // --json-in reads what --json wrote, from a file or standard input.
    std::ofstream(s.folder() / "LOOP.JSON") << designed.dump();
    EXPECT_EQ(RunJson(s, {"cp", "analyze", "--json-in", "LOOP.JSON", "--json"})["figures"],
              designed["figures"]);
    EXPECT_EQ(RunJson(s, {"cp", "sweep", "--json-in", "-", "--json"}, designed.dump())["figures"],
              designed["figures"]);
  }
}

TEST(CpCommands, AnalyzeTakesTheComponentsTypedAndTheLeakageCurrent) {
  ScriptedSession s;
  const Json out =
      RunJson(s, {"cp", "analyze", "--c1", "102.6pF", "--c2", "2.028n", "--r2", "4378.9Ohm", "--c3",
                  "7.082p", "--r3", "60.39k", "--leakage", "1nA", "--json"});
  const chargepump::Filter filter{{FilterForm::kPassive, 3},
                                  {102.6e-12, 2.028e-9, 7.082e-12, 0, 4378.9, 60.39e3, 0}};
  const chargepump::Analysis want = chargepump::AnalyzeLoop(kCheckParts, filter, 1e-9);
  ExpectFiguresOf(out["figures"], want);
  EXPECT_NEAR(want.fc_hz, 60.6e3, 60);
  EXPECT_EQ(Same(out["figures"]["spurs"]["fpfd_dbc"], want.spurs->dbc[0]), want.spurs->dbc[0]);
  EXPECT_FALSE(out["design"].contains("fc_hz"));  // given by components: no targets
  EXPECT_EQ(out["design"]["leakage_a"].get<double>(), 1e-9);
}

TEST(CpCommands, SweepIsTheLoopOverTheDefaultDecadesOrTheGridAsked) {
  ScriptedSession s;
  const LokrResult csv = RunLokr(s.folder(), {"cp", "sweep", "--csv"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  std::istringstream lines(csv.out);
  std::string header;
  std::getline(lines, header);
  EXPECT_EQ(header,
            "f_hz,open_loop_db,open_loop_phase_deg,closed_loop_db,closed_loop_phase_deg,error_db,"
            "z_ohm,z_phase_deg");
  std::vector<std::vector<double>> rows;
  for (std::string line; std::getline(lines, line);) {
    std::vector<double> row;
    std::istringstream fields(line);
    for (std::string f; std::getline(fields, f, ',');)
      row.push_back(std::strtod(f.c_str(), nullptr));
    rows.push_back(row);
  }
  ASSERT_EQ(rows.size(), 251u);
  EXPECT_EQ(rows.front()[0], 100);
  EXPECT_EQ(rows.back()[0], 1e7);

  const chargepump::Synthesis design =
      chargepump::Synthesize(kCheckParts, {FilterForm::kPassive, 3}, {60.6e3, 54.5, 1.136, 0.6, 0});
  const chargepump::FactoredImpedance z = chargepump::FactorImpedance(design.filter);
  for (const std::vector<double>& row : rows) {
    EXPECT_NEAR(row[6] / chargepump::ImpedanceMagnitude(z, row[0]), 1, 1e-12) << row[0];
    EXPECT_NEAR(row[7], chargepump::ImpedancePhaseDeg(z, row[0]), 1e-9) << row[0];
    // Far below the corners the loop is two integrators and T is 1.
    if (row[0] < 1000) {
      EXPECT_NEAR(row[2], -180, 10);
      EXPECT_NEAR(row[3], 0, 0.01);
    }
  }

  const Json grid =
      RunJson(s, {"cp", "sweep", "--from", "1k", "--to", "100kHz", "--points", "3", "--json"});
  ASSERT_EQ(grid["sweep"].size(), 3u);
  EXPECT_EQ(grid["sweep"][0]["f_hz"], 1000);
  EXPECT_EQ(grid["sweep"][2]["f_hz"], 100000);
  EXPECT_NEAR(grid["sweep"][1]["f_hz"].get<double>(), 10000, 1e-9);
}

TEST(CpCommands, NetlistSimulatedIsTheSweepsFilter) {
  if (std::system("command -v ngspice > /dev/null 2>&1") != 0) GTEST_SKIP() << "no ngspice";
  ScriptedSession s;
  ASSERT_EQ(RunLokr(s.folder(), {"cp", "design", "--active", "-o", "ACT"}).status, 0);
  const LokrResult deck = RunLokr(s.folder(), {"cp", "netlist", "act"});
  ASSERT_EQ(deck.status, 0) << deck.err;
  EXPECT_TRUE(deck.out.starts_with("LOKR charge-pump loop filter: ACT.LKP\n")) << deck.out;
  std::ofstream(s.folder() / "act.cir") << deck.out;
  const std::string run = "cd '" + s.folder().string() + "' && ngspice -b act.cir 2>/dev/null";
  FILE* pipe = popen(run.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  EXPECT_EQ(pclose(pipe), 0);

  const Json sweep = RunJson(s, {"cp", "sweep", "act", "--json"});
  std::istringstream lines(output);
  size_t matched = 0;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    size_t index;
    double f, vdb, vp;
    if (!(fields >> index >> f >> vdb >> vp) || index != matched) continue;
    const Json& point = sweep["sweep"][index];
    EXPECT_NEAR(f / point["f_hz"].get<double>(), 1, 1e-9);
    EXPECT_NEAR(vdb, 20 * std::log10(point["z_ohm"].get<double>()), 1e-6) << f;
    EXPECT_NEAR(std::remainder(vp - point["z_phase_deg"].get<double>(), 360), 0, 1e-6) << f;
    ++matched;
  }
  EXPECT_EQ(matched, sweep["sweep"].size());
}

TEST(CpCommands, BadValuesExit2NamingTheValueAndNeverPrintAFigure) {
  ScriptedSession s;
  std::ofstream(s.folder() / "BAD.LKP", std::ios::binary)
      << "LOKR charge-pump design, version 1\r\norder = 3\r\nicp = 5\r\n";
  std::ofstream(s.folder() / "NEG.LKP", std::ios::binary)
      << "LOKR charge-pump design, version 1\r\n\r\nicp_a = -5\r\n";
  struct Case {
    std::vector<std::string> args;
    std::string says;  // the whole first line of standard error
  };
  const Case cases[] = {
      {{"cp", "design", "--icp", "-5mA"}, "lokr cp design: --icp: must be greater than 0"},
      {{"cp", "design", "--icp", "5mHz"},
       "lokr cp design: --icp: '5mHz': the unit 'Hz' does not fit (in A)"},
      {{"cp", "design", "--kvco", "fast"}, "lokr cp design: --kvco: 'fast' is not a number"},
      {{"cp", "design", "--order", "5"}, "lokr cp design: --order: must be 2, 3 or 4"},
      {{"cp", "design", "--order", "4", "--active"},
       "lokr cp design: --order: an active filter has order 2 or 3"},
      {{"cp", "design", "--t43", "0.4"},
       "lokr cp design: --t43: is no target of a passive order 3 filter"},
      {{"cp", "design", "--pm", "90"},
       "lokr cp design: --pm: must be between 0 and 90 deg (both excluded)"},
      {{"cp", "design", "--fpfd", "1M", "--r", "4"},
       "lokr cp design: --fpfd: give the comparison frequency or the reference frequency and its "
       "divider, not both"},
      {{"cp", "design", "--fref", "1e-300", "--r", "1e300"},
       "lokr cp design: --fref: fpfd = fref/R falls outside double precision"},
      {{"cp", "design", "-o", "TOO.LONG.NAME"},
       "lokr cp design: -o: 'TOO.LONG.NAME' is not a charge-pump design name (1 to 8 letters, "
       "digits or _-!#$%&'()@^{}~, then .LKP or nothing)"},
      {{"cp", "analyze"},
       "lokr cp analyze: --c1: give the filter's components: --c1 --c2 --r2, with --c3 --r3 at "
       "orders 3 and 4 and --c4 --r4 at order 4 (or a design file, or --json-in)"},
      {{"cp", "analyze", "--c1", "1n", "--c2", "10n", "--r2", "1k"},
       "lokr cp analyze: --c3: is missing: a passive order 3 filter given by its components has "
       "C1, C2, R2, C3 and R3"},
      {{"cp", "analyze", "--order", "2", "--c1", "1n", "--c2", "10n", "--r2", "1k", "--r4", "1"},
       "lokr cp analyze: --r4: is no part of a passive order 2 filter"},
      {{"cp", "sweep", "--fc", "10k", "--c1", "1n"},
       "lokr cp sweep: --c1: give the targets (as cp design) or the components (as cp analyze), "
       "not both"},
      {{"cp", "sweep", "--points", "1"},
       "lokr cp sweep: --points: '1' must be a whole number from 2 to 999999"},
      {{"cp", "sweep", "--from", "1M", "--to", "1k"}, "lokr cp sweep: --to: must be above --from"},
      {{"cp", "sweep", "--json", "--csv"}, "lokr cp sweep: --csv: give --json or --csv, not both"},
      {{"cp", "design", "bad"}, "lokr cp design: BAD.LKP: line 3: unknown key 'icp'"},
      {{"cp", "analyze", "NEG.LKP"},
       "lokr cp analyze: NEG.LKP: line 3: icp_a: must be greater than 0"},
      {{"cp", "design", "BAD", "--n", "4"},
       "lokr cp design: --n: a design read from a file takes no values"},
      {{"cp", "design", "--order", "4", "--t31", "0.99", "--t43", "0.999", "--pm", "89"},
       "lokr cp design: --t43: no positive passive order 4 components found for these targets; "
       "lower T43 or T31"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    const LokrResult r = RunLokr(s.folder(), c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.says);
    EXPECT_EQ(r.out, "");
  }
  // JSON that is none, that names a key the file does not have, and a value of no kind.
  const LokrResult empty = RunLokr(s.folder(), {"cp", "analyze", "--json-in", "-"});
  EXPECT_EQ(empty.status, 2);
  EXPECT_TRUE(empty.err.starts_with("lokr cp analyze: --json-in: [json.exception.parse_error"))
      << empty.err;
  const LokrResult unknown = RunLokr(s.folder(), {"cp", "analyze", "--json-in", "-"},
                                     R"({"design": {"order": 3, "icp": 1}})");
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.err, "lokr cp analyze: --json-in: unknown key 'icp'\n");
  const LokrResult list =
      RunLokr(s.folder(), {"cp", "analyze", "--json-in", "-"}, R"({"order": [3]})");
  EXPECT_EQ(list.err, "lokr cp analyze: --json-in: \"order\" is neither a number nor a text\n");
}

TEST(CpCommands, AFileThatCannotBeReadOrSavedIsANumberedFailure) {
  ScriptedSession s;
  const LokrResult missing = RunLokr(s.folder(), {"cp", "analyze", "NONE"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("lokr: error 53: "), std::string::npos) << missing.err;
  EXPECT_NE(missing.err.find("(NONE.LKP)"), std::string::npos) << missing.err;

  fs::create_directory(s.folder() / "DIR.LKP");
  const LokrResult folder = RunLokr(s.folder(), {"cp", "design", "-o", "DIR"});
  EXPECT_EQ(folder.status, 1);
  EXPECT_NE(folder.err.find("lokr: error 75: "), std::string::npos) << folder.err;
  EXPECT_EQ(folder.out, "");
}

TEST(CpCommands, WarningsGoToStandardErrorAndTheJsonAndTheRunCompletes) {
  ScriptedSession s;
  const LokrResult r = RunLokr(s.folder(), {"cp", "design", "--fc", "200k", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.err.starts_with("lokr cp design: warning: fc 2e+05 Hz is above fpfd/10")) << r.err;
  const Json out = Json::parse(r.out);
  ASSERT_EQ(out["warnings"].size(), 1u);
  EXPECT_EQ(out["warnings"][0]["kind"], "crossover_above_tenth_of_fpfd");

  // A third pole far too slow: the phase passes -180 deg below fc.
  const LokrResult unstable =
      RunLokr(s.folder(), {"cp", "analyze", "--c1", "102.6p", "--c2", "2.028n", "--r2", "4378.9",
                           "--c3", "1n", "--r3", "1meg"});
  ASSERT_EQ(unstable.status, 0) << unstable.err;
  EXPECT_NE(unstable.err.find("lokr cp analyze: warning: unstable loop"), std::string::npos)
      << unstable.err;
  EXPECT_NE(unstable.out.find("(unstable)"), std::string::npos) << unstable.out;
}

TEST(CpCommands, HelpNamesTheSubCommandsAndTheDefaults) {
  ScriptedSession s;
  const LokrResult cp = RunLokr(s.folder(), {"cp", "--help"});
  EXPECT_EQ(cp.status, 0);
  for (const char* sub : {"design", "analyze", "sweep", "netlist"})
    EXPECT_NE(cp.out.find(std::string("  ") + sub), std::string::npos) << sub << cp.out;
  const LokrResult design = RunLokr(s.folder(), {"cp", "design", "--help"});
  EXPECT_EQ(design.status, 0);
  for (const char* text : {"--icp", "(default 5m)", "--kvco", "(default 105M)", "(default 60.6k)",
                           "(default 54.5)", "1.136 while no other target is given", "-o NAME"})
    EXPECT_NE(design.out.find(text), std::string::npos) << text << design.out;
  EXPECT_EQ(design.out.find("--c1"), std::string::npos);  // design takes targets
  EXPECT_EQ(RunLokr(s.folder(), {"cp", "analyze", "--help"}).out.find("--fc"), std::string::npos);
}

}  // namespace
}  // namespace lokr::testing
