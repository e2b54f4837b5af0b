// Charge-pump designs found by the design-file fuzzer. A loop on the edge of stability: its
// phase margin is -1e-7 deg and its closed-loop peak has no bound; every command says so
// in words, never as inf or nan (JSON: null). A gamma of 4e171, whose second-order root
// overflowed and kept the synthesis halving infinity, and a C2 of 7.5e209 F, whose
// products overflowed into a crossover of 1e159 Hz: refused, by the values' window.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "cli/run_lokr.h"
#include "support/scripted_session.h"

namespace lokr::testing {
namespace {

bool HasNonNumber(const std::string& text) {
  return text.find("inf") != std::string::npos || text.find("nan") != std::string::npos;
}

TEST(CpUnboundedPeak, IsWrittenAsUnboundedByEveryCommand) {
  ScriptedSession s;
  std::filesystem::copy_file(std::filesystem::path(LOKR_SOURCE_DIR) /
                                 "tests/robust/cases/charge_pump_file_fuzz/edge_of_stability",
                             s.folder() / "EDGE.LKP");
  const LokrResult text = RunLokr(s.folder(), {"cp", "analyze", "EDGE"});
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find("  peaking            = unbounded at "), std::string::npos) << text.out;
  EXPECT_FALSE(HasNonNumber(text.out)) << text.out;
  EXPECT_NE(text.err.find("warning: unstable loop"), std::string::npos) << text.err;

  const LokrResult json = RunLokr(s.folder(), {"cp", "analyze", "EDGE", "--json"});
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_TRUE(nlohmann::json::parse(json.out)["figures"]["peaking_db"].is_null());

  const LokrResult deck = RunLokr(s.folder(), {"cp", "netlist", "EDGE"});
  ASSERT_EQ(deck.status, 0) << deck.err;
  EXPECT_NE(deck.out.find("*   peaking     unbounded"), std::string::npos) << deck.out;
  EXPECT_FALSE(HasNonNumber(deck.out.substr(deck.out.find('\n')))) << deck.out;

  for (const char* format : {"--csv", "--json"}) {
    const LokrResult sweep = RunLokr(s.folder(), {"cp", "sweep", "EDGE", format});
    ASSERT_EQ(sweep.status, 0) << sweep.err;
    EXPECT_FALSE(HasNonNumber(sweep.out)) << format;
  }
}

TEST(CpValuesBeyondTheWindow, AreRefusedNamingTheValueInsteadOfHangingOrMisleading) {
  ScriptedSession s;
  const std::filesystem::path cases =
      std::filesystem::path(LOKR_SOURCE_DIR) / "tests/robust/cases/charge_pump_file_fuzz";
  std::filesystem::copy_file(cases / "huge_gamma", s.folder() / "GAMMA.LKP");
  std::filesystem::copy_file(cases / "huge_c2", s.folder() / "C2.LKP");
  const char* const kWindow =
      "must lie between 1e-18 and 1e18 (the range in which a loop's figures are computed)\n";
  const LokrResult gamma = RunLokr(s.folder(), {"cp", "sweep", "GAMMA"});
  EXPECT_EQ(gamma.status, 2);
  EXPECT_EQ(gamma.err, std::string("lokr cp sweep: GAMMA.LKP: line 4: gamma: ") + kWindow);
  EXPECT_EQ(gamma.out, "");
  const LokrResult c2 = RunLokr(s.folder(), {"cp", "analyze", "C2"});
  EXPECT_EQ(c2.status, 2);
  EXPECT_EQ(c2.err, std::string("lokr cp analyze: C2.LKP: line 13: c2_f: ") + kWindow);
  const LokrResult typed = RunLokr(s.folder(), {"cp", "design", "--fref", "1e18", "--r", "1e-9"});
  EXPECT_EQ(typed.err, std::string("lokr cp design: --fref: fpfd = fref/R ") + kWindow);
}

}  // namespace
}  // namespace lokr::testing
