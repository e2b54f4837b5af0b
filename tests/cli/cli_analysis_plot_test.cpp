// lokr plot --tolerance and --noise run as the real program: the pictures hold the
// numbers lokr tolerance and lokr noise give for the same options, and the analyses'
// options are refused where they do not belong.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/run_lokr.h"
#include "pictures/picture_layout.h"
#include "pictures/picture_test_kit.h"
#include "pictures/svg_contents.h"
#include "support/scripted_session.h"

namespace lokr::testing {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Runs lokr plot with --tolerance or --noise in a session's folder and holds the picture against
// the JSON of the matching analysis command. The first two tests build one option list, hand it to
// both commands through Command, and turn the drawn geometry back into numbers: bar heights into
// counts, curve heights into dB. The comparison needs equal options on both sides, so the list is
// shared and --json goes into a copy. The last test covers PNG output and option mixes that must
// be refused.
const std::vector<std::string> kWorkedExample = {"--pm",   "45",     "--bw", "1k",   "--kv",
                                                 "1MHz/V", "--kd",   "796m", "--n",  "100",
                                                 "--fr",   "100kHz", "--r2", "1kOhm"};

// The subcommand has to lead, so first goes in front of the worked example's options and more goes
// after them.
std::vector<std::string> Command(std::vector<std::string> first, std::vector<std::string> more) {
  first.insert(first.end(), kWorkedExample.begin(), kWorkedExample.end());
  first.insert(first.end(), more.begin(), more.end());
  return first;
}

std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A failed run is recorded here and yields a null Json; the caller's at() then throws on it, which
// ends that test instead of comparing against nothing.
Json RunJson(const ScriptedSession& s, const std::vector<std::string>& args) {
  const LokrResult r = RunLokr(s.folder(), args);
  EXPECT_EQ(r.status, 0) << r.err;
  return r.status == 0 ? Json::parse(r.out) : Json();
}

TEST(CommandLineAnalysisPlot, ToleranceBarsAreTheBinsLokrToleranceGives) {
  ScriptedSession s;
  // The seed and the number of trials are part of the shared list, so both runs draw the same
  // random loops and their bins can be compared exactly.
  const std::vector<std::string> settings = {
      "--r-tol", "2%", "--c-tol", "5", "--trials", "3000", "--seed", "7", "--spread", "gaussian"};
  const Json want = RunJson(s, Command({"tolerance"},
                                       [&] {
                                         auto a = settings;
                                         a.push_back("--json");
                                         return a;
                                       }()))
                        .at("tolerance");
  const LokrResult r =
      RunLokr(s.folder(), Command({"plot", "--tolerance", "-o", "hist.svg"}, settings));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "Saved hist.svg\n");
  const SvgPicture svg = ReadSvgPicture(ReadBytes(s.folder() / "hist.svg"));
  for (const char* key : {"unity_gain_hz", "phase_margin_deg"}) {
    const std::vector<int> bins = want.at("figures").at(key).at("bins").get<std::vector<int>>();
    const int tallest = *std::max_element(bins.begin(), bins.end());
    std::vector<SvgRect> bars;
    for (const SvgRect& rect : svg.rects)
      if (rect.role == "bar" && rect.name == key) bars.push_back(rect);
    // Bins are listed from low to high, so the bars are put in left-to-right order and not left in
    // the order the SVG happens to hold them.
    std::sort(bars.begin(), bars.end(),
              [](const SvgRect& a, const SvgRect& b) { return a.box.left < b.box.left; });
    double tallest_height = 0;
    for (const SvgRect& bar : bars) tallest_height = std::max(tallest_height, bar.box.height());
    // Heights are in picture units, so the tallest bar stands for the tallest bin and scales the
    // others: with a tallest bin of 400 drawn 200 units high, a bar of 50 units gives 400 * 50 /
    // 200 = 100. Rounding takes up the limited precision of the coordinates.
    std::vector<int> counts;
    for (const SvgRect& bar : bars)
      counts.push_back(static_cast<int>(std::lround(bar.box.height() / tallest_height * tallest)));
    // An empty bin has no bar to find, so zeros are dropped before the two lists are compared.
    std::vector<int> occupied;
    for (const int count : bins)
      if (count > 0) occupied.push_back(count);
    EXPECT_EQ(counts, occupied) << key;
  }
  // The caption shows that "2%" and a bare "5" are both read as percent, and that the trials are
  // given with their seed in brackets.
  EXPECT_TRUE(svg.HasText("2 % / 5 %"));
  EXPECT_TRUE(svg.HasText("3000 (7)"));
  EXPECT_TRUE(svg.HasText("Gaussian"));
}

TEST(CommandLineAnalysisPlot, NoiseCurvesAreThePointsLokrNoiseGives) {
  ScriptedSession s;
  const std::vector<std::string> sources = {"--vco",  "-95@10k", "--ref", "-140",
                                            "--band", "100:10k", "--to",  "40k"};
  const Json want = RunJson(s, Command({"noise"},
                                       [&] {
                                         auto a = sources;
                                         a.push_back("--json");
                                         return a;
                                       }()))
                        .at("noise");
  const LokrResult r = RunLokr(s.folder(), Command({"plot", "--noise", "--theme", "dark", "--size",
                                                    "800x500", "-o", "noise.svg"},
                                                   sources));
  ASSERT_EQ(r.status, 0) << r.err;
  const SvgPicture svg = ReadSvgPicture(ReadBytes(s.folder() / "noise.svg"));
  const Json& points = want.at("points");
  ASSERT_EQ(svg.Paths("curve").size(), 5u);
  const SvgPath* total = svg.Path("curve", "total");
  ASSERT_TRUE(total);
  // One drawn point for each table row is what lets the loop below compare the two by index.
  ASSERT_EQ(total->points.size(), points.size());
  EXPECT_EQ(points.front().at("offset_hz"), 10);
  EXPECT_EQ(points.back().at("offset_hz"), 40e3);
  // Level differences on the plot are the table's, 120 dB over the plot's height.
  const pictures::PictureLayout l = pictures::LayoutFor(800, 500);
  // The layout must be asked for at the same 800x500 as the --size option above, or the scale
  // would belong to another picture.
  const double db_per_unit = 120 / l.plot.height();
  // Point 0 is the reference for the differences, so the loop starts at 1; every seventh point is
  // enough to follow the curve's shape.
  for (size_t i = 1; i < points.size(); i += 7) {
    // SVG y grows downwards, so the first y minus the later one is positive when the level rises:
    // a point 10 units lower gives -10 * db_per_unit.
    const double drawn = (total->points[0].y - total->points[i].y) * db_per_unit;
    const double table =
        points[i].at("total_dbc_hz").get<double>() - points[0].at("total_dbc_hz").get<double>();
    // The margin is a hundredth of a picture unit turned into dB; a plot 400 units high would have
    // 0.3 dB a unit and so a margin of 0.003 dB.
    EXPECT_NEAR(drawn, table, 0.01 * db_per_unit) << i;
  }
  EXPECT_TRUE(svg.HasText("0.1 .. 10 kHz"));
}

TEST(CommandLineAnalysisPlot, PngOfEachAnalysisAndBadOptionsThatWriteNothing) {
  ScriptedSession s;
  for (const char* kind : {"--tolerance", "--noise"}) {
    const LokrResult r = RunLokr(s.folder(), Command({"plot", kind, "-o", "p.png"}, {}));
    ASSERT_EQ(r.status, 0) << r.err;
    RgbImage image;
    ASSERT_TRUE(DecodePng(ReadBytes(s.folder() / "p.png"), image)) << kind;
    EXPECT_EQ(image.width, 1600);
    // Both analyses write p.png, so it is removed to keep the second one from passing on the first
    // one's picture.
    fs::remove(s.folder() / "p.png");
  }
  struct Case {
    std::vector<std::string> args;
    const char* on_stderr;
  };
  // Three kinds of refusal: an option whose analysis was not asked for, two plot kinds at once,
  // and values or options the chosen kind does not take, such as a band that runs backwards
  // (5k:1k).
  const Case cases[] = {
      {{"plot", "--r-tol", "1", "-o", "x.svg"}, "--r-tol: only with --tolerance"},
      {{"plot", "--noise", "--trials", "10", "-o", "x.svg"}, "--trials: only with --tolerance"},
      {{"plot", "--tolerance", "--vco", "-90@1k", "-o", "x.svg"}, "--vco: only with --noise"},
      {{"plot", "--tolerance", "--noise", "-o", "x.svg"}, "give one of"},
      {{"plot", "--step", "--tolerance", "-o", "x.svg"}, "give one of"},
      {{"plot", "--noise", "--screen", "-o", "x.png"}, "--screen"},
      {{"plot", "--tolerance", "--from", "10", "-o", "x.svg"}, "--from"},
      {{"plot", "--tolerance", "--r-tol", "100", "-o", "x.svg"}, "--r-tol"},
      {{"plot", "--noise", "--band", "5k:1k", "-o", "x.svg"}, "--band"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.on_stderr);
    const LokrResult r = RunLokr(s.folder(), c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.on_stderr), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(s.folder() / "x.svg"));
    EXPECT_FALSE(fs::exists(s.folder() / "x.png"));
  }
}

}  // namespace
}  // namespace lokr::testing
