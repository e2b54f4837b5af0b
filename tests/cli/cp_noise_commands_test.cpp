// lokr cp noise and lokr jitter run as the real program: the published jitter check of a
// measured spectrum as a spreadsheet writes it, the documented defaults, and the in-band
// floor's closed form.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/run_lokr.h"
#include "support/scripted_session.h"

namespace lokr::testing {
namespace {

using Json = nlohmann::json;

Json RunJson(const ScriptedSession& s, const std::vector<std::string>& args) {
  const LokrResult r = RunLokr(s.folder(), args);
  EXPECT_EQ(r.status, 0) << r.err;
  return r.status == 0 ? Json::parse(r.out) : Json();
}

TEST(CpNoiseCommands, JitterOfThePublishedFourPointsAtTwoGigahertz) {
  ScriptedSession s;
  std::ofstream(s.folder() / "phase.csv")
      << "Offset (Hz);L (dBc/Hz)\n1,0e4;-65,0\n1,0e5;-92,0\n1,0e6;-115,0\n1,0e7;-135,0\n";
  const Json out = RunJson(s, {"jitter", "phase.csv", "--carrier", "2GHz", "--json"});
  EXPECT_NEAR(out["jitter_s"].get<double>(), 4.869e-12, 0.5e-15);
  EXPECT_EQ(out["band_hz"], Json::array({1e4, 1e7}));
  EXPECT_NEAR(out["phase_error_rad"].get<double>(), out["jitter_s"].get<double>() * 2 * M_PI * 2e9,
              1e-15);
}

TEST(CpNoiseCommands, DefaultsAreTheDocumentedSources) {
  ScriptedSession s;
  const Json noise = RunJson(s, {"cp", "noise", "--points", "1", "--json"})["noise"];
  const Json want = {{"fom_dbc_hz", -223},
                     {"flicker_dbc_hz", -122},
                     {"reference", {{"dbc_hz", -150}}},
                     {"vco", {{"dbc_hz", -100}, {"offset_hz", 100e3}}},
                     {"temperature_k", 300},
                     {"en_v_rt_hz", 10e-9},
                     {"in_a_rt_hz", 1e-12},
                     {"mash_order", 0}};
  EXPECT_EQ(noise["sources"], want);
  EXPECT_EQ(noise["reference_hz"], 10e6);                  // fref, by default 10 MHz
  EXPECT_EQ(noise["band_hz"], Json::array({1e3, 500e3}));  // 1 kHz to fpfd/2
  EXPECT_EQ(noise["points"].front()["offset_hz"], 10);
  EXPECT_EQ(noise["points"].back()["offset_hz"], 500e3);
}

TEST(CpNoiseCommands, InBandFloorIsFomPlusTenLogFpfdPlusTwentyLogN) {
  ScriptedSession s;
  const Json noise =
      RunJson(s, {"cp",    "noise", "--fom",  "-220", "--flicker", "none", "--ref", "none",
                  "--vco", "none",  "--temp", "none", "--fpfd",    "250k", "--n",   "3000.5",
                  "--fc",  "20k",   "--from", "1",    "--to",      "10",   "--json"})["noise"];
  const double want = -220 + 10 * std::log10(250e3) + 20 * std::log10(3000.5);
  EXPECT_NEAR(noise["points"].front()["pll_floor_dbc_hz"].get<double>(), want, 1e-6);
  EXPECT_NEAR(noise["points"].front()["total_dbc_hz"].get<double>(), want, 1e-6);
}

// The optimum's jitter is the one `cp noise` reports for the loop of its fc and PM.
TEST(CpNoiseCommands, OptimumIsTheJitterNoiseReportsAndBeatsItsNeighbours) {
  ScriptedSession s;
  const Json best = RunJson(s, {"cp", "optimize", "--pm", "45:60", "--json"})["optimize"];
  const auto jitter_at = [&](double fc, double pm) {
    char fc_text[40], pm_text[40];
    std::snprintf(fc_text, sizeof fc_text, "%.17g", fc);
    std::snprintf(pm_text, sizeof pm_text, "%.17g", pm);
    return RunJson(s, {"cp", "noise", "--fc", fc_text, "--pm", pm_text, "--points", "1",
                       "--json"})["noise"]["jitter_s"]
        .get<double>();
  };
  const double fc = best["fc_hz"].get<double>(), pm = best["pm_deg"].get<double>();
  EXPECT_EQ(jitter_at(fc, pm), best["jitter_s"].get<double>());
  for (const double step : {1.05, 1 / 1.05}) {
    EXPECT_GE(jitter_at(fc * step, pm), best["jitter_s"].get<double>()) << step;
    if (pm * step <= 60 && pm * step >= 45) {
      EXPECT_GE(jitter_at(fc, pm * step), best["jitter_s"].get<double>()) << step;
    }
  }
}

}  // namespace
}  // namespace lokr::testing
