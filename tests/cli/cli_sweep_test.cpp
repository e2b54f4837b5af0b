// lokr sweep: the plot's 500 points, and another grid on the finished design.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/run_lokr.h"
#include "cli/sweep_table.h"
#include "pictures/picture_fixtures.h"
#include "pictures/plot_curves.h"
#include "support/scripted_session.h"

namespace lokr::testing {
namespace {

std::vector<std::vector<std::string>> CsvRows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> cells;
    std::istringstream cells_in(line);
    std::string cell;
    while (std::getline(cells_in, cell, ',')) cells.push_back(cell);
    rows.push_back(cells);
  }
  return rows;
}

TEST(CommandLineSweep, DefaultGridIsThePlotsAndFindsItsUnityGainPoint) {
  ScriptedSession s;
  const std::vector<std::string> design = {"--pm", "45",   "--bw",  "1k",   "--kv",
                                           "1M",   "--kd", "0.796", "--fr", "100k"};
  std::vector<std::string> args = {"sweep", "--csv"};
  args.insert(args.end(), design.begin(), design.end());
  const LokrResult r = RunLokr(s.folder(), args);
  ASSERT_EQ(r.status, 0) << r.err;
  const auto rows = CsvRows(r.out);
  ASSERT_EQ(rows.size(), 501u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"f_hz", "open_loop_db", "phase_margin_deg",
                                               "error_db", "closed_loop_db", "filter_db"}));
  // BW 1000 Hz: decade 4, f(i) = 10 * 10^(i/120); the last unity-gain point is FO.
  float last_unity_f = 0, last_unity_pm = 0;
  for (size_t i = 1; i < rows.size(); ++i) {
    ASSERT_EQ(rows[i].size(), 6u);
    const double f = ReadFloat(rows[i][0]);
    EXPECT_NEAR(f, 10 * std::pow(10.0, i / 120.0), f * 1e-6) << i;
    const double gain = std::pow(10.0, ReadFloat(rows[i][1]) / 20);
    if (gain > 0.98 && gain < 1.02) {
      last_unity_f = ReadFloat(rows[i][0]);
      last_unity_pm = ReadFloat(rows[i][2]);
    }
  }
  args = {"design", "--json"};
  args.insert(args.end(), design.begin(), design.end());
  const auto figures = nlohmann::json::parse(RunLokr(s.folder(), args).out).at("figures");
  EXPECT_EQ(static_cast<float>(figures.at("loop_bw_0db_hz").get<double>()), last_unity_f);
  EXPECT_EQ(static_cast<float>(figures.at("phase_margin_deg").get<double>()), last_unity_pm);
  // An ideal integrator's open loop falls 40 dB a decade far below the loop's corners.
  EXPECT_NEAR(ReadFloat(rows[1][1]) - ReadFloat(rows[121][1]), 40, 1.0);
}

TEST(CommandLineSweep, AnotherGridRunsFromToInLogSteps) {
  ScriptedSession s;
  const LokrResult r =
      RunLokr(s.folder(), {"sweep", "--csv", "--from", "10Hz", "--to", "1MHz", "--points", "6"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto rows = CsvRows(r.out);
  ASSERT_EQ(rows.size(), 7u);
  const float expected[] = {10, 100, 1000, 10000, 100000, 1000000};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(ReadFloat(rows[i + 1][0]), expected[i]) << rows[i + 1][0];

  for (const std::vector<std::string>& bad : {std::vector<std::string>{"sweep", "--points", "1"},
                                              {"sweep", "--from", "1k", "--to", "10"},
                                              {"sweep", "--to", "5deg"}}) {
    const LokrResult e = RunLokr(s.folder(), bad);
    EXPECT_EQ(e.status, 2) << bad[1];
    EXPECT_TRUE(e.out.empty());
  }
}

// A table over a range and a picture of that range sweep the same frequencies and see
// the same response at each.
TEST(CommandLineSweep, AGridOverARangeIsWhatAPictureOfTheRangeDraws) {
  const DesignState ds = FinishedWorkedExample().ds;
  const pictures::BodeCurves curves = pictures::RangeBodeCurves(ds, 10, 1e6, 0);
  const std::vector<cli::SweepRow> rows =
      cli::GridSweepRows(ds, 10, 1e6, static_cast<int>(curves.points.size()), 0);
  ASSERT_EQ(rows.size(), curves.points.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].f_hz, curves.points[i].f) << i;
    EXPECT_EQ(std::memcmp(&rows[i].r, &curves.points[i].r, sizeof rows[i].r), 0) << i;
  }
}

}  // namespace
}  // namespace lokr::testing
