// lokr standard, tolerance and noise run as the real program on the worked example,
// against the analysis libraries called on the design the screens hold for the same
// values: the same numbers, read back from the JSON bit for bit.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/run_lokr.h"
#include "engine/active_loop.h"
#include "noise/noise_fixtures.h"
#include "noise/noise_settings.h"
#include "noise/phase_noise.h"
#include "platform/key_code.h"
#include "standard/standard_values.h"
#include "support/scripted_session.h"
#include "tolerance/tolerance_analysis.h"
#include "tolerance/tolerance_test_values.h"

namespace lokr::testing {
namespace {

using Json = nlohmann::json;

const std::vector<std::string> kWorkedExample = {"--pm",   "45",     "--bw", "1k",   "--kv",
                                                 "1MHz/V", "--kd",   "796m", "--n",  "100",
                                                 "--fr",   "100kHz", "--r2", "1kOhm"};

std::vector<std::string> Command(const std::string& command, std::vector<std::string> more) {
  std::vector<std::string> args = {command};
  args.insert(args.end(), kWorkedExample.begin(), kWorkedExample.end());
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

Json RunJson(const ScriptedSession& s, const std::vector<std::string>& args) {
  const LokrResult r = RunLokr(s.folder(), args);
  EXPECT_EQ(r.status, 0) << r.err;
  return r.status == 0 ? Json::parse(r.out) : Json();
}

// A float the command line printed, as the float it reads back to.
float F(const Json& v) { return static_cast<float>(v.get<double>()); }
double D(const Json& v) { return v.get<double>(); }
// A number of the double-precision analyses, read as written: as a float where it is one
// exactly (the figures the trials record), else as a double.
double D(const Json& v, double want) {
  return double{static_cast<float>(want)} == want ? double{F(v)} : D(v);
}

// The worked example typed into the screens, as far as the component screen (where
// standard values are chosen) or through the Bode plot to the results page.
enum class Stop { kComponentScreen, kResultsPage };
DesignState ScreensDesign(Stop stop) {
  ScriptedSession s;
  ScriptedFrontEnd& k = s.script();
  k.Key(key::kF1);
  for (const char* v : {"45", "1000", "1000000", ".796"}) k.Text(v);
  k.Key('1');
  for (const char* v : {"1", "100", "1000000", "100000", "1500", "100000"}) k.Text(v);
  k.Text("1000");
  if (stop == Stop::kResultsPage) k.Key(key::kEnter).Key(key::kEnter);
  DesignState held;
  bool reached = false;
  k.Then([&](const Display& d) {
    EXPECT_EQ(d.graphics_mode(), false);
    held = s.app().ds;
    reached = true;
  });
  s.Run();
  EXPECT_TRUE(reached);
  return held;
}

TEST(CommandLineAnalyses, StandardGivesTheCandidatesOfTheComponentScreen) {
  const DesignState design = ScreensDesign(Stop::kComponentScreen);
  ScriptedSession s;
  struct Case {
    const char* series;
    bool snap_r2;
  };
  for (const Case c : {Case{"E24", false}, Case{"E12", false}, Case{"E96", true}}) {
    SCOPED_TRACE(c.series);
    std::vector<std::string> more = {"--series", c.series, "--json"};
    if (c.snap_r2) more.push_back("--snap-r2");
    const Json out = RunJson(s, Command("standard", more)).at("standard");
    const StandardChoice choice = ChooseStandardValues(design, *FindESeries(c.series), c.snap_r2);
    EXPECT_EQ(F(out.at("exact").at("r1_ohm")), choice.R1);
    EXPECT_EQ(F(out.at("exact").at("r2_ohm")), choice.R2);
    EXPECT_EQ(F(out.at("design").at("unity_gain_hz")), choice.design.fo_hz);
    EXPECT_EQ(F(out.at("design").at("phase_margin_deg")), choice.design.pm_deg);
    ASSERT_EQ(out.at("candidates").size(), choice.candidates.size());
    for (size_t i = 0; i < choice.candidates.size(); ++i) {
      const StandardCandidate& want = choice.candidates[i];
      const Json& got = out.at("candidates").at(i);
      EXPECT_EQ(got.at("rank"), i + 1);
      EXPECT_EQ(F(got.at("r1_ohm")), want.R1) << i;
      EXPECT_EQ(F(got.at("c1_f")), want.C1) << i;
      EXPECT_EQ(F(got.at("r2_ohm")), want.R2) << i;
      EXPECT_EQ(F(got.at("c2_f")), want.C2) << i;
      ASSERT_EQ(want.failure, 0);
      EXPECT_EQ(F(got.at("unity_gain_hz")), want.unity.fo_hz) << i;
      EXPECT_EQ(F(got.at("phase_margin_deg")), want.unity.pm_deg) << i;
      EXPECT_EQ(D(got.at("score")), want.score) << i;
    }
  }
}

TEST(CommandLineAnalyses, PickedCandidateIsDesignWithThoseStandardValues) {
  ScriptedSession s;
  const Json picked = RunJson(s, Command("standard", {"--pick", "2", "-o", "pick", "--json"}));
  ASSERT_TRUE(picked.is_object());
  const Json& c = picked.at("standard").at("candidates").at(1);
  EXPECT_EQ(picked.at("standard").at("picked"), 2);
  const std::string values = c.at("r1_ohm").dump() + "," + c.at("c1_f").dump() + "," +
                             c.at("r2_ohm").dump() + "," + c.at("c2_f").dump();
  const Json typed = RunJson(s, Command("design", {"--standard", values, "-o", "typed", "--json"}));
  ASSERT_TRUE(typed.is_object());
  for (const char* key : {"components", "time_constants", "figures", "warnings", "design"})
    EXPECT_EQ(picked.at(key), typed.at(key)) << key;
  // The sweep's figures differ from the root-found ones in the last digits, no more.
  EXPECT_NEAR(D(picked.at("figures").at("phase_margin_deg")), D(c.at("phase_margin_deg")), 0.05);

  auto bytes = [&](const char* name) {
    std::ifstream in(s.folder() / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_FALSE(bytes("PICK.LKR").empty());
  EXPECT_EQ(bytes("PICK.LKR"), bytes("TYPED.LKR"));

  // A design read from standard input is read once, and its pick is that design with the
  // candidate's parts.
  const std::string design = RunLokr(s.folder(), Command("design", {"--json"})).out;
  const LokrResult from_input =
      RunLokr(s.folder(), {"standard", "--json-in", "-", "--pick", "1", "--json"}, design);
  ASSERT_EQ(from_input.status, 0) << from_input.err;
  const Json loaded = Json::parse(from_input.out);
  Json edited = Json::parse(design);
  for (const char* key : {"r1_ohm", "c1_f", "r2_ohm", "c2_f"})
    edited["design"][key] = loaded.at("standard").at("candidates").at(0).at(key);
  const LokrResult analyzed =
      RunLokr(s.folder(), {"analyze", "--json-in", "-", "--json"}, edited.dump());
  ASSERT_EQ(analyzed.status, 0) << analyzed.err;
  EXPECT_EQ(loaded.at("figures"), Json::parse(analyzed.out).at("figures"));
}

void ExpectStatsOf(const Json& got, const FigureStats& want, const std::string& figure) {
  SCOPED_TRACE(figure);
  EXPECT_EQ(got.at("count"), want.count);
  EXPECT_EQ(D(got.at("min"), want.min), want.min);
  EXPECT_EQ(D(got.at("max"), want.max), want.max);
  EXPECT_EQ(D(got.at("mean"), want.mean), want.mean);
  EXPECT_EQ(D(got.at("sd"), want.sd), want.sd);
  EXPECT_EQ(D(got.at("p1"), want.p1), want.p1);
  EXPECT_EQ(D(got.at("p99"), want.p99), want.p99);
  EXPECT_EQ(got.at("bins").get<std::vector<int>>(),
            std::vector<int>(want.histogram.begin(), want.histogram.end()));
}

TEST(CommandLineAnalyses, ToleranceGivesTheLibrarysResultForTheScreensDesign) {
  const DesignState design = ScreensDesign(Stop::kResultsPage);
  ScriptedSession s;
  ToleranceSettings settings;
  settings.r_percent = 1;
  settings.c_percent = 5;
  settings.kv_percent = 20;
  settings.kd_percent = 2;
  settings.trials = 3000;
  settings.seed = 7;
  settings.spread = Spread::kGaussian;
  settings.pm_limit_deg = 44;  // a limit some trials fall below
  const ActiveLoopFigures loop(design);
  const ToleranceResult want = RunToleranceAnalysis(loop.Parts(), loop, settings);
  const std::vector<std::string> more = {
      "--r-tol",  "1%",       "--c-tol",    "5",     "--kv-tol", "20%",
      "--kd-tol", "2",        "--trials",   "3000",  "--seed",   "7",
      "--spread", "gaussian", "--pm-limit", "44deg", "--json"};
  const Json out = RunJson(s, Command("tolerance", more)).at("tolerance");
  EXPECT_EQ(out.at("trials"), want.trials);
  EXPECT_EQ(out.at("failed"), want.failed);
  EXPECT_EQ(out.at("pm_below_limit"), want.pm_below_limit);
  EXPECT_GT(want.pm_below_limit, 0);
  EXPECT_EQ(D(out.at("pm_below_share")), want.pm_below_share);
  EXPECT_EQ(D(out.at("failure_share")), want.failure_share);
  EXPECT_EQ(out.at("corners").at("count"), want.corners);
  for (int k = 0; k < kFigureCount; ++k) {
    const std::string key(kFigureInfo[k].key);
    EXPECT_EQ(F(out.at("nominal").at(key)), want.nominal[k]) << key;
    ExpectStatsOf(out.at("figures").at(key), want.stats[k], key);
    const Json& corner = out.at("corners").at("figures").at(key);
    EXPECT_EQ(F(corner.at("min")), want.corner_ranges[k].min) << key;
    EXPECT_EQ(F(corner.at("max")), want.corner_ranges[k].max) << key;
    EXPECT_EQ(corner.at("peaks_inside"), want.corner_ranges[k].peaks_inside) << key;
  }
}

TEST(CommandLineAnalyses, ToleranceIsTheSameOnOneThreadAndOnEight) {
  ScriptedSession s;
  const std::vector<std::string> more = {"--trials", "2000", "--seed", "99", "--json"};
  std::vector<std::string> one = Command("tolerance", more), eight = one;
  one.insert(one.end(), {"--threads", "1"});
  eight.insert(eight.end(), {"--threads", "8"});
  const LokrResult a = RunLokr(s.folder(), one);
  const LokrResult b = RunLokr(s.folder(), eight);
  ASSERT_EQ(a.status, 0) << a.err;
  EXPECT_EQ(a.out, b.out);
  // The text output names the corners' blind spot beside the phase margin.
  const LokrResult text = RunLokr(s.folder(), Command("tolerance", {"--trials", "500"}));
  EXPECT_NE(text.out.find("peaks inside the tolerance box"), std::string::npos) << text.out;
}

// The options left out are the entry screen's test values (F1).
TEST(CommandLineAnalyses, ToleranceOptionsLeftOutAreTheEntryScreensTestValues) {
  ScriptedSession s;
  const Json got = RunJson(s, Command("tolerance", {"--json"})).at("tolerance").at("settings");
  const ToleranceSettings& want = kToleranceTestValues;
  EXPECT_EQ(D(got.at("r_percent")), want.r_percent);
  EXPECT_EQ(D(got.at("c_percent")), want.c_percent);
  EXPECT_EQ(D(got.at("kv_percent")), want.kv_percent);
  EXPECT_EQ(D(got.at("kd_percent")), want.kd_percent);
  EXPECT_EQ(got.at("trials"), want.trials);
  EXPECT_EQ(got.at("seed"), want.seed);
  EXPECT_EQ(got.at("spread"), want.spread == Spread::kGaussian ? "gaussian" : "uniform");
  EXPECT_EQ(D(got.at("pm_limit_deg")), want.pm_limit_deg);
}

// The entry screen's test values, a 1 kHz to 40 kHz band, ten offsets a decade.
noise::PhaseNoiseResult LibraryNoise(const DesignState& design, const noise::NoiseSources& sources,
                                     std::optional<noise::OffsetRange> grid = std::nullopt) {
  noise::PhaseNoiseInputs in;
  in.sources = sources;
  in.points_per_decade = 10;
  in.band = noise::OffsetRange{1e3, 4e4};
  in.grid = grid;
  return AnalyzeActiveNoise(design, in);
}

void ExpectSameNoise(const Json& got, const noise::PhaseNoiseResult& want) {
  ASSERT_EQ(got.at("points").size(), want.points.size());
  for (size_t i = 0; i < want.points.size(); ++i) {
    const Json& p = got.at("points").at(i);
    EXPECT_EQ(D(p.at("offset_hz")), want.points[i].offset_hz) << i;
    for (size_t k = 0; k < want.columns.size(); ++k)
      EXPECT_EQ(D(p.at(want.columns[k] + "_dbc_hz")), want.points[i].dbc_hz[k])
          << i << " " << want.columns[k];
    EXPECT_EQ(D(p.at("filter_output_v2_hz").at("en")),
              want.points[i].filter_output_v2_hz[want.FilterOutput("en")])
        << i;
  }
  const Json& in = got.at("integrated");
  EXPECT_EQ(D(in.at("from_hz")), want.integrated.min_hz);
  EXPECT_EQ(D(in.at("to_hz")), want.integrated.max_hz);
  EXPECT_EQ(D(in.at("phase_error_rad_rms")), want.integrated.phase_error_rad_rms);
  EXPECT_EQ(D(in.at("phase_error_deg_rms")), want.integrated.phase_error_deg_rms);
  EXPECT_EQ(D(in.at("jitter_s_rms")), want.integrated.jitter_s_rms);
}

TEST(CommandLineAnalyses, NoiseGivesTheLibrarysCurvesAndJitter) {
  const DesignState design = ScreensDesign(Stop::kResultsPage);
  ScriptedSession s;
  const std::vector<std::string> sources = {
      "--vco",  "-100dBc/Hz@10kHz", "--ref",    "-150", "--pd-floor", "-160",
      "--en",   "10nV/rtHz",        "--in",     "1p",   "--temp",     "300K",
      "--band", "1k:40k",           "--points", "10"};
  std::vector<std::string> json = sources;
  json.push_back("--json");
  const Json out = RunJson(s, Command("noise", json)).at("noise");
  // The values the command line reads are floats, as the entry screens keep them.
  noise::NoiseSources want = TestValueSources();
  want.filter.en_v_rt_hz = 1e-8f;
  want.filter.in_a_rt_hz = 1e-12f;
  ExpectSameNoise(out, LibraryNoise(design, want));
  EXPECT_EQ(out.at("notes").size(), 0u);

  // The CSV holds the same table; a grid past FR/2 is cut there and says so.
  std::vector<std::string> csv = sources;
  csv.insert(csv.end(), {"--to", "80k", "--csv"});
  const LokrResult r = RunLokr(s.folder(), Command("noise", csv));
  ASSERT_EQ(r.status, 0) << r.err;
  const noise::PhaseNoiseResult cut = LibraryNoise(design, want, noise::OffsetRange{10, 8e4});
  ASSERT_TRUE(cut.grid_cut_at_half_fr);
  std::istringstream lines(r.out);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line,
            "offset_hz,reference_dbc_hz,pd_floor_dbc_hz,vco_dbc_hz,filter_r1_dbc_hz,filter_r2_dbc_"
            "hz,filter_en_dbc_hz,filter_in_dbc_hz,filter_dbc_hz,total_dbc_hz");
  size_t rows = 0;
  for (; std::getline(lines, line); ++rows) {
    ASSERT_LT(rows, cut.points.size());
    EXPECT_EQ(std::stod(line.substr(0, line.find(','))), cut.points[rows].offset_hz);
    EXPECT_EQ(std::stod(line.substr(line.rfind(',') + 1)),
              cut.ShareDbcHz(cut.points[rows], "total"));
  }
  EXPECT_EQ(rows, cut.points.size());
  EXPECT_NE(r.err.find("lokr: note: the offsets asked for reach past FR/2 = 50000 Hz"),
            std::string::npos)
      << r.err;
}

// The options left out are the entry screen's test values (F1), read as the command line
// reads what is typed: as floats.
TEST(CommandLineAnalyses, NoiseOptionsLeftOutAreTheEntryScreensTestValues) {
  ScriptedSession s;
  const Json got = RunJson(s, Command("noise", {"--json"})).at("noise").at("sources");
  const noise::NoiseTestValues& want = noise::kNoiseTestValues;
  auto as_read = [](double v) { return static_cast<float>(v); };
  EXPECT_EQ(F(got.at("vco").at("dbc_hz")), as_read(want.vco_dbc_hz));
  EXPECT_EQ(F(got.at("vco").at("offset_hz")), as_read(want.vco_offset_hz));
  EXPECT_EQ(F(got.at("reference").at("dbc_hz")), as_read(want.reference_dbc_hz));
  EXPECT_EQ(F(got.at("pd_floor_dbc_hz")), as_read(want.pd_floor_dbc_hz));
  EXPECT_EQ(F(got.at("en_v_rt_hz")), as_read(want.en_nv_rt_hz * noise::kVoltsPerNanovolt));
  EXPECT_EQ(F(got.at("in_a_rt_hz")), as_read(want.in_pa_rt_hz * noise::kAmpsPerPicoamp));
  EXPECT_EQ(F(got.at("temperature_k")), as_read(want.temperature_k));
}

TEST(CommandLineAnalyses, NoiseTablesAreReadFromTheUsersPath) {
  const DesignState design = ScreensDesign(Stop::kResultsPage);
  ScriptedSession s;
  const std::string vco = "# measured\n100, -70\n1e3\t-85  # knee\n\n1e5 -125\n";
  s.WriteFile("vco.txt", vco);
  std::filesystem::create_directories(s.folder() / "tables");
  std::ofstream(s.folder() / "tables" / "ref.csv") << "1e3,-148\n";
  const Json out =
      RunJson(s, Command("noise", {"--vco-file", "vco.txt", "--ref-file", "tables/ref.csv",
                                   "--band", "1k:40k", "--points", "10", "--json"}))
          .at("noise");
  noise::NoiseSources want = TestValueSources();
  want.filter.en_v_rt_hz = 1e-8f;
  want.filter.in_a_rt_hz = 1e-12f;
  want.vco = noise::NoiseTable::Parse(vco, "vco.txt", noise::kVcoLoneSlopeDbPerDecade);
  want.reference = noise::NoiseTable::Flat(-148);
  ExpectSameNoise(out, LibraryNoise(design, want));
  EXPECT_EQ(out.at("sources").at("vco").at("file"), "vco.txt");
}

TEST(CommandLineAnalyses, MalformedNoiseTableNamesTheFileAndLine) {
  struct Case {
    const char* text;
    const char* says;
  };
  const Case cases[] = {
      {"100 -80\n1000 -100\n500 -110\n", "--vco-file: bad.txt:3: the offsets must increase"},
      {"100 -80\n1000\n", "--vco-file: bad.txt:2: expected two columns"},
      {"# nothing\n\n", "--vco-file: bad.txt:2: the table has no rows"},
      {"", "--vco-file: bad.txt:1: the table has no rows"},
      {"-5 -80\n", "--vco-file: bad.txt:1: the offset must be positive"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ScriptedSession s;
    s.WriteFile("bad.txt", c.text);
    const LokrResult r = RunLokr(s.folder(), Command("noise", {"--vco-file", "bad.txt"}));
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
  ScriptedSession s;
  const LokrResult missing = RunLokr(s.folder(), {"noise", "--ref-file", "none.txt"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("lokr: error 53: File not Found (--ref-file none.txt)"),
            std::string::npos)
      << missing.err;
}

TEST(CommandLineAnalyses, BadOptionsNameTheOption) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  const Case cases[] = {
      {{"standard", "--series", "E25"}, "--series: 'E25' is not one of E6, E12, E24"},
      {{"standard", "--pick", "9"}, "--pick"},
      {{"standard", "-o", "x"}, "-o: saves a picked candidate"},
      {{"tolerance", "--r-tol", "100%"}, "--r-tol"},
      {{"tolerance", "--c-tol", "5Hz"}, "--c-tol: '5Hz': the unit 'Hz' does not fit"},
      {{"tolerance", "--kv-tol", "-1"}, "--kv-tol"},
      {{"tolerance", "--trials", "0"}, "--trials"},
      {{"tolerance", "--trials", "1000001"}, "--trials"},
      {{"tolerance", "--seed", "x"}, "--seed"},
      {{"tolerance", "--spread", "normal"}, "--spread"},
      {{"tolerance", "--pm-limit", "30Hz"}, "--pm-limit"},
      {{"tolerance", "--threads", "0"}, "--threads"},
      {{"noise", "--vco", "-100"}, "--vco: '-100' must be LEVEL@OFFSET"},
      {{"noise", "--vco", "-100@10kOhm"}, "--vco"},
      {{"noise", "--vco", "-100@10k", "--vco-file", "f"}, "--vco-file: give --vco or"},
      {{"noise", "--ref", "-150Hz"}, "--ref"},
      {{"noise", "--pd-floor", "x"}, "--pd-floor"},
      {{"noise", "--en", "-1n"}, "--en"},
      {{"noise", "--in", "1pV/rtHz"}, "--in"},
      {{"noise", "--temp", "-3"}, "--temp"},
      {{"noise", "--band", "40k"}, "--band: '40k' must be FROM:TO"},
      {{"noise", "--band", "40k:1k"}, "--band"},
      {{"noise", "--band", "60k:70k"}, "--band: starts at or above FR/2"},
      {{"noise", "--from", "60k", "--to", "70k"}, "--from/--to: starts at or above FR/2"},
      {{"noise", "--points", "1001"}, "--points"},
      {{"noise", "--csv", "--json"}, "--csv"},
  };
  ScriptedSession s;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    const LokrResult r = RunLokr(s.folder(), c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
  EXPECT_FALSE(std::filesystem::exists(s.folder() / "X.LKR"));
}

}  // namespace
}  // namespace lokr::testing
