// The command line without a screen: exit statuses, warnings on standard error, nothing
// written on a failure, -o saving what F5 saves, and a design read back from its JSON.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "cli/run_lokr.h"
#include "platform/key_code.h"
#include "support/scripted_session.h"

namespace lokr::testing {
namespace {

using Json = nlohmann::json;

// Runs lokr design and lokr analyze as batch commands in a session's folder and checks what a
// script would see: exit status, standard error, JSON on standard output and saved files. Status 2
// goes with a refused option, 3 with a design stopped by a warning and 1 with a missing file. The
// last test also types a design into the screens, so that the file saved by F5 can be compared
// byte for byte with the one from -o, and then feeds the printed JSON back through standard input.
std::string ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// T1 = 100 us < T2 = 10 ms: warning 6 on the plot, the screens go to change values.
const std::vector<std::string> kWarning6 = {"analyze", "--r1", "100", "--c1", "1u", "--r2",
                                            "10k",     "--c2", "10n", "-o",   "six"};

TEST(CommandLineBatch, ExitStatusesNameTheOptionOrTheWarningAndWriteNothing) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* on_stderr;
  };
  // MISSING.LKR with --r1 expects 2 and not 1: the clash of options is reported ahead of the
  // missing file. The case for warning 6 brings its own -o, which is why SIX.LKR is looked for
  // below.
  const Case cases[] = {
      {{"design", "--pm", "abc", "-o", "x"}, 2, "--pm: 'abc' is not a number"},
      {{"design", "--bw", "1kF", "-o", "x"}, 2, "--bw"},
      {{"design", "--n", "0.5", "-o", "x"}, 2, "--n: '0.5' must be at least 1"},
      {{"design", "--ko", "-3", "-o", "x"}, 2, "--ko"},
      {{"design", "--detector", "7", "-o", "x"}, 2, "--detector"},
      {{"design", "--standard", "1k,1n,1k", "-o", "x"}, 2, "--standard"},
      {{"design", "-o", "TOOLONGNAME"}, 2, "-o"},
      {{"design", "--bogus", "1"}, 2, "--bogus"},
      {{"design", "--pm", "95", "-o", "x"}, 3, "warning 3"},
      {kWarning6, 3, "warning 6"},
      {{"analyze", "MISSING.LKR", "-o", "x"}, 1, "lokr: error 53: File not Found"},
      {{"analyze", "--json-in", "-", "-o", "x"}, 2, "--json-in"},
      {{"analyze", "MISSING.LKR", "--r1", "5", "-o", "x"}, 2, "--r1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1]);
    // Each case gets a new session, so a file found afterwards can only come from that case.
    ScriptedSession s;
    const LokrResult r = RunLokr(s.folder(), c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_TRUE(Has(r.err, c.on_stderr)) << r.err;
    // Saved names are in upper case with .LKR added, so -o x would give X.LKR. TOOLONGN.LKR is the
    // long name cut to eight letters: it must be refused, not shortened.
    for (const char* name : {"X.LKR", "SIX.LKR", "TOOLONGN.LKR"})
      EXPECT_FALSE(std::filesystem::exists(s.folder() / name)) << name;
  }
}

TEST(CommandLineBatch, StoppedDesignPrintsTheFiguresItHas) {
  ScriptedSession s;
  std::vector<std::string> args = kWarning6;
  args.push_back("--json");
  const LokrResult r = RunLokr(s.folder(), args);
  ASSERT_EQ(r.status, 3);
  // Status 3 still comes with a complete JSON document, so a script can read how far the design
  // got.
  const Json out = Json::parse(r.out);
  EXPECT_EQ(out.at("status"), "stopped");
  EXPECT_EQ(out.at("stopped_at_warning"), 6);
  EXPECT_EQ(out.at("warnings").back().at("code"), 6);
  // 100 ohm times 1 uF is 1e-4 s; the margin of 1e-10 is a millionth of that, which leaves room
  // for float rounding.
  EXPECT_NEAR(out.at("time_constants").at("t1_s").get<double>(), 1e-4, 1e-10);
}

TEST(CommandLineBatch, CorrectionsAreAppliedOnlyWhenAccepted) {
  ScriptedSession s;
  const std::vector<std::string> low_ko = {"design", "--ko", "20", "--json"};
  // Without --accept-corrections the warning is only reported, as if answered with Enter on the
  // screens, and KO stays at 20.
  const Json enter = Json::parse(RunLokr(s.folder(), low_ko).out);
  EXPECT_EQ(enter.at("warnings").at(0).at("code"), 1);
  EXPECT_FALSE(enter.at("warnings").at(0).at("corrected"));
  EXPECT_EQ(enter.at("figures").at("ko"), 20);

  std::vector<std::string> accept = low_ko;
  accept.push_back("--accept-corrections");
  const LokrResult r = RunLokr(s.folder(), accept);
  ASSERT_EQ(r.status, 0);
  const Json f10 = Json::parse(r.out);
  // Each warning 1 multiplies KO by 10, until the gain margin reaches 20 dB.
  double ko = 20;
  for (const Json& w : f10.at("warnings")) {
    EXPECT_EQ(w.at("code"), 1);
    EXPECT_TRUE(w.at("corrected")) << w.dump();
    // Replays the corrections from the list of warnings: two of them would take KO from 20 to 200
    // and then 2000.
    ko *= 10;
  }
  // With no warnings the loop above would check nothing and ko would still be 20, so at least one
  // correction is required.
  EXPECT_GT(ko, 20);
  EXPECT_EQ(f10.at("figures").at("ko").get<double>(), ko);
  EXPECT_GE(f10.at("figures").at("gain_margin_lo_db").get<double>(), 20);
  EXPECT_TRUE(Has(r.err, "corrected: KO multiplied by 10"));
}

TEST(CommandLineBatch, SaveIsTheFileF5WritesAndReadsBackAsFileAndAsJson) {
  ScriptedSession s;
  // The screens: the sample-value design, R2 1000, saved with F5.
  s.script().Key(key::kF1);
  // F1 then Enter takes the sample value of a field. Four fields come before the detector menu,
  // where a plain Enter keeps the default, and seven after it, the last being R2.
  for (int field = 1; field <= 4; ++field) s.script().Key(key::kF1).Key(key::kEnter);
  s.script().Key(key::kEnter);
  for (int field = 5; field <= 11; ++field) s.script().Key(key::kF1).Key(key::kEnter);
  // The two Enters pass the component screen and the plot to reach the results page, where F5 asks
  // for the file name.
  s.script().Keys({key::kEnter, key::kEnter}).Key(key::kF5).Text("screens").Key('q');
  s.Run();
  const std::string from_screens = ReadBytes(s.folder() / "SCREENS.LKR");
  // ReadBytes gives an empty string for a file that is not there, so without this check two
  // missing files would count as equal.
  ASSERT_FALSE(from_screens.empty());

  // No design options are given: the command line's defaults have to be the sample values the
  // screens offer.
  const LokrResult saved = RunLokr(s.folder(), {"design", "-o", "cli.lkr", "--json"});
  ASSERT_EQ(saved.status, 0) << saved.err;
  EXPECT_EQ(ReadBytes(s.folder() / "CLI.LKR"), from_screens);

  // The file holds seven digits a value; its JSON holds the floats themselves, and reads
  // back to the same design and figures.
  const LokrResult file = RunLokr(s.folder(), {"analyze", "cli", "--json"});
  ASSERT_EQ(file.status, 0) << file.err;
  EXPECT_EQ(Json::parse(file.out).at("design").at("r2_ohm"), 1000);
  // The "-" reads the design from standard input, which is the JSON text printed by the saving run
  // above.
  const LokrResult json = RunLokr(s.folder(), {"analyze", "--json-in", "-", "--json"}, saved.out);
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(Json::parse(json.out).at("design"), Json::parse(saved.out).at("design"));
  EXPECT_EQ(Json::parse(json.out).at("figures"), Json::parse(saved.out).at("figures"));
}

}  // namespace
}  // namespace lokr::testing
