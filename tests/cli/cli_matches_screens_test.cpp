// lokr design run as the real program against the same design typed into the screens:
// every figure of the results page must be the same float.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/run_lokr.h"
#include "platform/key_code.h"
#include "support/scripted_session.h"

namespace lokr::testing {
namespace {

struct DesignCase {
  const char* name;
  std::vector<std::string> typed;  // PM, BW, KV, KD, then KA, N, BV, KO, BO, FR
  char detector;                   // the key on the detector menu
  std::string r2;
  std::vector<std::string> standard;  // typed on the component screen after S, if any
  std::vector<std::string> args;      // the same design on the command line
};

const DesignCase kCases[] = {
    {"worked example",
     {"45", "1000", "1000000", ".796", "1", "100", "1000000", "100000", "1500", "100000"},
     '1',
     "1000",
     {},
     {"--pm", "45", "--bw", "1k", "--kv", "1MHz/V", "--kd", "796m", "--n", "100", "--fr", "100kHz",
      "--r2", "1kOhm"}},
    {"the new user's example",
     {"45", "1000", "5000000", ".2", "1", "100", "1000000", "100000", "1500", "100000"},
     '1',
     "1000",
     {},
     {"--pm", "45", "--bw", "1k", "--kv", "5M", "--kd", "0.2", "--detector", "1", "--n", "100",
      "--fr", "100k", "--r2", "1k"}},
    {"tri-state detector, standard values",
     {"60", "250", "2E6", "1.2", "2", "64", "5E5", "2E5", "10", "20000"},
     '6',
     "4700",
     {"39000", "1E-6", "4700", "1.5E-8"},
     {"--pm",       "60deg",
      "--bw",       "250Hz",
      "--kv",       "2e6",
      "--kd",       "1.2V/rad",
      "--ka",       "2",
      "--n",        "64",
      "--bv",       "500k",
      "--ko",       "200k",
      "--bo",       "10",
      "--fr",       "20kHz",
      "--detector", "6",
      "--r2",       "4.7k",
      "--standard", "39k,1uF,4.7kOhm,15nF"}},
    {"low op-amp gain: warnings answered with Enter",
     {"30", "5000", "1E7", ".5", "1", "10", "1E6", "20", "1500", "1E6"},
     '3',
     "2200",
     {},
     {"--pm", "30", "--bw", "5k", "--kv", "10meg", "--kd", "0.5", "--n", "10", "--ko", "20", "--fr",
      "1MHz", "--detector", "3", "--r2", "2.2k"}},
};

using Json = nlohmann::json;

// The figures of the results page as the program holds them, by the command line's key.
std::vector<std::pair<std::string, float>> Figures(const DesignState& d) {
  return {{"loop_bw_hz", d.BWT},
          {"loop_bw_0db_hz", d.FO},
          {"lock_in_range_hz", d.FL},
          {"lock_in_time_s", d.TL},
          {"tracking_range_hz", d.FT},
          {"pull_in_range_hz", d.FP},
          {"pull_in_time_s", d.TP},
          {"reference_suppression_db", d.RSUP},
          {"noise_n_bw_fr_db", d.NNBF},
          {"noise_bandwidth_hz", d.NBW},
          {"noise_vco_db", d.NVCO},
          {"phase_margin_deg", d.PMFO},
          {"gain_margin_lo_db", d.GML},
          {"gain_margin_hi_db", d.GMH},
          {"ka", d.KA},
          {"damping_factor", d.DF},
          {"f1_hz", d.F1},
          {"f2_hz", d.F2},
          {"f3_hz", d.F3},
          {"ko", d.KO}};
}

// The command line's shortest decimals, read back as floats.
float FloatAt(const std::string& json_text, const std::string& group, const std::string& key) {
  // The raw text of the number, not nlohmann's double, is what a script reads.
  const Json j = Json::parse(json_text);
  return static_cast<float>(j.at(group).at(key).get<double>());
}

TEST(CommandLine, DesignGivesTheFloatsOfTheScreens) {
  for (const DesignCase& c : kCases) {
    SCOPED_TRACE(c.name);
    ScriptedSession s;
    const LokrResult r = RunLokr(s.folder(), [&] {
      std::vector<std::string> args = {"design"};
      args.insert(args.end(), c.args.begin(), c.args.end());
      args.push_back("--json");
      return args;
    }());
    ASSERT_EQ(r.status, 0) << r.err;
    const Json out = Json::parse(r.out);
    // The warnings the command line met are the boxes the screens show: the integrator's
    // check comes before R2 is typed, the rest on the plot.
    std::vector<int> codes;
    for (const Json& w : out.at("warnings")) codes.push_back(w.at("code").get<int>());
    const bool integrator_box = !codes.empty() && codes.front() == 1;

    ScriptedFrontEnd& k = s.script();
    k.Key(key::kF1);
    for (size_t i = 0; i < 4; ++i) k.Text(c.typed[i]);
    k.Key(c.detector);
    for (size_t i = 4; i < c.typed.size(); ++i) k.Text(c.typed[i]);
    if (integrator_box) k.Key(key::kEnter);
    k.Text(c.r2);
    if (c.standard.empty()) {
      k.Key(key::kEnter);
    } else {
      k.Key('S');
      for (const std::string& v : c.standard) k.Text(v);
    }
    for (size_t i = integrator_box ? 1 : 0; i < codes.size(); ++i) k.Key(key::kEnter);
    bool checked = false;
    k.Key(key::kEnter).Then([&](const Display& d) {
      ASSERT_FALSE(d.graphics_mode());  // the results page
      const DesignState& ds = s.app().ds;
      for (const auto& [key_name, value] : Figures(ds))
        EXPECT_EQ(FloatAt(r.out, "figures", key_name), value) << key_name;
      EXPECT_EQ(FloatAt(r.out, "components", "r1_ohm"), ds.R1);
      EXPECT_EQ(FloatAt(r.out, "components", "c1_f"), ds.C1);
      EXPECT_EQ(FloatAt(r.out, "components", "r2_ohm"), ds.R2);
      EXPECT_EQ(FloatAt(r.out, "components", "c2_f"), ds.C2);
      EXPECT_EQ(FloatAt(r.out, "time_constants", "t1_s"), ds.T1);
      EXPECT_EQ(FloatAt(r.out, "time_constants", "t2_s"), ds.T2);
      EXPECT_EQ(FloatAt(r.out, "time_constants", "t3_s"), ds.T3);
      checked = true;
    });
    s.Run();
    EXPECT_TRUE(checked);
  }
}

struct OldDesignCase {
  const char* name;
  std::vector<std::string> typed;  // R1, C1, R2, C2, KV, KD, then KA, N, BV, KO, BO, FR
  char detector;
  std::vector<std::string> args;
};

const OldDesignCase kOldCases[] = {
    {"the worked example's filter",
     {"11220", "3.9E-07", "1000", "6.4E-08", "1000000", ".796", "1", "100", "1000000", "100000",
      "1500", "100000"},
     '1',
     {"--r1", "11.22k", "--c1", "390nF", "--r2", "1k",   "--c2", "64n",
      "--kv", "1M",     "--kd", "0.796", "--ka", "1",    "--n",  "100",
      "--bv", "1MHz",   "--ko", "100k",  "--bo", "1.5k", "--fr", "100k"}},
    {"a JK flip-flop loop with a gain warning",
     {"47000", "1E-6", "2200", "1E-8", "2E6", "0.3", "3", "8", "2E5", "50", "100", "1E4"},
     '5',
     {"--r1",   "47k",  "--c1",      "1uF",   "--r2", "2.2kOhm", "--c2",       "10nF", "--kv",
      "2MHz/V", "--kd", "300mV/rad", "--ka",  "3",    "--n",     "8",          "--bv", "200k",
      "--ko",   "50",   "--bo",      "100Hz", "--fr", "10k",     "--detector", "5"}},
};

TEST(CommandLine, AnalyzeGivesTheFloatsOfOldDesignEntry) {
  for (const OldDesignCase& c : kOldCases) {
    SCOPED_TRACE(c.name);
    ScriptedSession s;
    std::vector<std::string> args = {"analyze"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.push_back("--json");
    const LokrResult r = RunLokr(s.folder(), args);
    ASSERT_EQ(r.status, 0) << r.err;
    const size_t boxes = Json::parse(r.out).at("warnings").size();

    ScriptedFrontEnd& k = s.script();
    k.Key(key::kF2).Key('m');
    for (size_t i = 0; i < 6; ++i) k.Text(c.typed[i]);
    k.Key(c.detector);
    for (size_t i = 6; i < c.typed.size(); ++i) k.Text(c.typed[i]);
    for (size_t i = 0; i < boxes; ++i) k.Key(key::kEnter);
    bool checked = false;
    k.Key(key::kEnter).Then([&](const Display& d) {
      ASSERT_FALSE(d.graphics_mode());
      for (const auto& [key_name, value] : Figures(s.app().ds))
        EXPECT_EQ(FloatAt(r.out, "figures", key_name), value) << key_name;
      checked = true;
    });
    s.Run();
    EXPECT_TRUE(checked);
  }
}

}  // namespace
}  // namespace lokr::testing
