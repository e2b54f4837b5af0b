// plot --optimize and cp plot --optimize run as the real program: the curves' points are
// the --csv scan's rows on log axes, a curve a margin, broken where the scan left loops
// out; the optimum's mark sits at the JSON's optimum; and the plots refuse what the
// optimize commands refuse, with the same words, writing nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/run_lokr.h"
#include "pictures/svg_contents.h"
#include "support/scripted_session.h"

namespace lokr::testing {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

struct ScanRow {
  double bw, pm;
  std::optional<double> jitter;
};

std::vector<ScanRow> CsvRows(const std::string& csv) {
  std::vector<ScanRow> rows;
  std::istringstream in(csv);
  std::string line;
  std::getline(in, line);  // the header
  while (std::getline(in, line)) {
    const size_t a = line.find(','), b = line.find(',', a + 1);
    const std::string j = line.substr(b + 1);
    rows.push_back({std::stod(line.substr(0, a)), std::stod(line.substr(a + 1, b - a - 1)),
                    j.empty() ? std::nullopt : std::optional<double>(std::stod(j))});
  }
  return rows;
}

// A straight line v = a + b u through the points by least squares, and its worst miss.
struct Fit {
  double a = 0, b = 0, worst = 0;
  double At(double u) const { return a + b * u; }
  double Inverse(double v) const { return (v - a) / b; }
};

Fit LineThrough(const std::vector<double>& u, const std::vector<double>& v) {
  const double n = static_cast<double>(u.size());
  double su = 0, sv = 0, suu = 0, suv = 0;
  for (size_t i = 0; i < u.size(); ++i)
    su += u[i], sv += v[i], suu += u[i] * u[i], suv += u[i] * v[i];
  Fit f;
  f.b = (n * suv - su * sv) / (n * suu - su * su);
  f.a = (sv - f.b * su) / n;
  for (size_t i = 0; i < u.size(); ++i) f.worst = std::max(f.worst, std::fabs(f.At(u[i]) - v[i]));
  return f;
}

std::string CurveName(const std::vector<ScanRow>& rows, double pm) {
  for (const ScanRow& r : rows)
    if (r.pm != rows.front().pm) {
      char text[32];
      std::snprintf(text, sizeof text, "jitter-pm-%g", pm);
      return text;
    }
  return "jitter";
}

struct Family {
  std::vector<std::string> prefix;  // the optimize command
  std::vector<std::string> plot;    // the plot command
  std::string optimum_key;
};

struct Case {
  Family family;
  std::vector<std::string> options;
  bool has_gap;  // the scan leaves loops out
};

const Family kActive{{"optimize"}, {"plot", "--optimize", "-o", "p.svg"}, "bw_hz"};
const Family kPump{{"cp", "optimize"}, {"cp", "plot", "--optimize", "-o", "p.svg"}, "fc_hz"};

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class OptimizePlot : public ::testing::TestWithParam<Case> {};

TEST_P(OptimizePlot, CurvesAreTheScanAndTheMarkIsTheOptimum) {
  const Case& c = GetParam();
  ScriptedSession s;
  const fs::path& f = s.folder();
  const LokrResult csv = RunLokr(f, Joined(Joined(c.family.prefix, c.options), {"--csv"}));
  ASSERT_EQ(csv.status, 0) << csv.err;
  const LokrResult json = RunLokr(f, Joined(Joined(c.family.prefix, c.options), {"--json"}));
  ASSERT_EQ(json.status, 0) << json.err;
  const LokrResult plot = RunLokr(f, Joined(c.family.plot, c.options));
  ASSERT_EQ(plot.status, 0) << plot.err;
  EXPECT_EQ(plot.out, "Saved p.svg\n");

  const std::vector<ScanRow> rows = CsvRows(csv.out);
  const Json optimum = Json::parse(json.out)["optimize"];
  std::ifstream file(f / "p.svg");
  const SvgPicture svg = ReadSvgPicture(std::string(std::istreambuf_iterator<char>(file), {}));

  // Each margin's runs of feasible rows, in order, are that margin's polylines.
  std::vector<double> log_bw, log_jitter, xs, ys;
  std::map<std::string, std::vector<std::vector<ScanRow>>> runs;
  std::map<double, bool> open;  // a margin's last row was feasible
  for (const ScanRow& r : rows) {
    auto& margin_runs = runs[CurveName(rows, r.pm)];
    if (r.jitter && !open[r.pm]) margin_runs.emplace_back();
    if (r.jitter) margin_runs.back().push_back(r);
    open[r.pm] = r.jitter.has_value();
  }
  for (const auto& [name, margin_runs] : runs) {
    std::vector<const SvgPath*> paths;
    for (const SvgPath* p : svg.Paths("curve"))
      if (p->name == name) paths.push_back(p);
    ASSERT_EQ(paths.size(), margin_runs.size()) << name;
    for (size_t k = 0; k < paths.size(); ++k) {
      ASSERT_EQ(paths[k]->points.size(), margin_runs[k].size()) << name << " run " << k;
      for (size_t i = 0; i < paths[k]->points.size(); ++i) {
        log_bw.push_back(std::log10(margin_runs[k][i].bw));
        log_jitter.push_back(std::log10(*margin_runs[k][i].jitter));
        xs.push_back(paths[k]->points[i].x);
        ys.push_back(paths[k]->points[i].y);
      }
    }
  }
  size_t feasible = 0;
  for (const ScanRow& r : rows) feasible += r.jitter.has_value();
  EXPECT_EQ(xs.size(), feasible);
  EXPECT_EQ(feasible < rows.size(), c.has_gap);

  // On log axes: every point on one line in each coordinate, to the SVG's 0.01 units.
  const Fit x = LineThrough(log_bw, xs), y = LineThrough(log_jitter, ys);
  EXPECT_GT(x.b, 0);
  EXPECT_LT(y.b, 0);
  EXPECT_LT(x.worst, 0.01);
  EXPECT_LT(y.worst, 0.01);

  const SvgPath* mark = svg.Path("marker", "optimum-jitter");
  ASSERT_TRUE(mark);
  ASSERT_EQ(mark->points.size(), 2u);
  const double mx = (mark->points[0].x + mark->points[1].x) / 2, my = mark->points[0].y;
  EXPECT_NEAR(std::pow(10.0, x.Inverse(mx)) / optimum[c.family.optimum_key].get<double>(), 1, 1e-3);
  EXPECT_NEAR(std::pow(10.0, y.Inverse(my)) / optimum["jitter_s"].get<double>(), 1, 1e-3);
  const SvgPath* line = svg.Path("marker", "optimum");
  ASSERT_TRUE(line);
  EXPECT_NEAR(line->points.front().x, mx, 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    BothFamilies, OptimizePlot,
    ::testing::Values(Case{kActive, {"--ref", "-130", "--bw", "500:5k"}, false},
                      Case{kActive, {"--ref", "-130", "--pm", "40:60", "--min-pm", "50"}, true},
                      Case{kPump, {"--pm", "45:65", "--fc", "10k:40k"}, false},
                      Case{kPump, {"--leakage", "1n", "--max-spur", "-100"}, true}));

// The plots refuse what the optimize commands refuse, with the same status and words, and
// write no picture; their own options are refused out of place.
TEST(OptimizePlotRefusal, AsTheOptimizeCommandsAndNoFileWritten) {
  ScriptedSession s;
  const fs::path& f = s.folder();
  const std::vector<std::vector<std::string>> shared[] = {
      {{"optimize", "--bw", "5k:1k"}, {"plot", "--optimize", "--bw", "5k:1k", "-o", "x.svg"}},
      {{"optimize", "--min-pm", "89", "--bw", "100:1k"},
       {"plot", "--optimize", "--min-pm", "89", "--bw", "100:1k", "-o", "x.svg"}},
      {{"cp", "optimize", "--fc", "30k"},
       {"cp", "plot", "--optimize", "--fc", "30k", "-o", "x.svg"}},
      {{"cp", "optimize", "--max-spur", "-80"},
       {"cp", "plot", "--optimize", "--max-spur", "-80", "-o", "x.svg"}},
      {{"cp", "optimize", "--min-pm", "60"},
       {"cp", "plot", "--optimize", "--min-pm", "60", "-o", "x.svg"}},
  };
  for (const auto& pair : shared) {
    const LokrResult expected = RunLokr(f, pair[0]), got = RunLokr(f, pair[1]);
    ASSERT_NE(expected.status, 0) << expected.out;
    EXPECT_EQ(got.status, expected.status) << got.err;
    EXPECT_EQ(got.err.substr(got.err.find(": --")), expected.err.substr(expected.err.find(": --")));
    EXPECT_EQ(got.out, "");
    EXPECT_FALSE(fs::exists(f / "x.svg"));
  }
  const std::pair<std::vector<std::string>, std::string> own[] = {
      {{"plot", "--min-pm", "50", "-o", "x.svg"}, "--min-pm"},
      {{"plot", "--optimize", "--noise", "-o", "x.svg"}, "--optimize"},
      {{"plot", "--optimize", "--from", "10", "-o", "x.svg"}, "--from"},
      {{"cp", "plot", "--max-spur", "-90", "--leakage", "1n", "-o", "x.svg"}, "--max-spur"},
      {{"cp", "plot", "--optimize", "--lock", "-o", "x.svg"}, "--optimize"},
      {{"cp", "plot", "--optimize", "--r2", "1k", "-o", "x.svg"}, "--optimize"},
  };
  for (const auto& [args, option] : own) {
    const LokrResult r = RunLokr(f, args);
    EXPECT_EQ(r.status, 2) << args[1] << " " << args[2] << ": " << r.err;
    EXPECT_NE(r.err.find(option + ":"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(f / "x.svg"));
  }
}

}  // namespace
}  // namespace lokr::testing
