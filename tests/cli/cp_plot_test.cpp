// lokr cp plot run as the real program: SVG on standard output or in a file, the same
// bytes; PNG and PDF at the size asked; a design file's name in the title; a warned loop
// still drawn; and every refusal with its status, naming its option, writing nothing.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/run_lokr.h"
#include "pictures/picture_test_kit.h"
#include "pictures/svg_contents.h"
#include "support/scripted_session.h"

namespace lokr::testing {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(CpPlot, SvgGoesToStandardOutputWithoutAFileAndIsTheFilesPicture) {
  ScriptedSession s;
  const LokrResult out = RunLokr(s.folder(), {"cp", "plot", "--order", "4", "--size", "600x400"});
  ASSERT_EQ(out.status, 0) << out.err;
  EXPECT_EQ(out.err, "");
  const LokrResult file = RunLokr(
      s.folder(), {"cp", "plot", "--bode", "--order", "4", "--size", "600x400", "-o", "cp.svg"});
  ASSERT_EQ(file.status, 0) << file.err;
  EXPECT_EQ(file.out, "Saved cp.svg\n");
  EXPECT_EQ(ReadBytes(s.folder() / "cp.svg"), out.out);
  const SvgPicture svg = ReadSvgPicture(out.out);
  for (const char* curve : {"open-loop", "closed-loop", "error", "phase-margin"})
    EXPECT_TRUE(svg.Path("curve", curve)) << curve;
  EXPECT_TRUE(svg.Path("marker", "fc"));
  EXPECT_TRUE(svg.Path("marker", "fpfd"));
  for (const char* text : {"LOKR \xE2\x80\x94 Bode plot", "passive order 4", "R4", "100 Hz",
                           "10 MHz", "54.50\xC2\xB0"})
    EXPECT_TRUE(svg.HasText(text)) << text;
}

TEST(CpPlot, PngAndPdfAtTheirSizesAndADesignFileNamesThePicture) {
  ScriptedSession s;
  const fs::path f = s.folder();
  ASSERT_EQ(RunLokr(f, {"cp", "design", "--active", "-o", "MYCP"}).status, 0);
  const LokrResult png =
      RunLokr(f, {"cp", "plot", "MYCP", "-o", "cp.png", "--size", "800x500", "--theme", "dark"});
  ASSERT_EQ(png.status, 0) << png.err;
  EXPECT_EQ(png.out, "Saved cp.png\n");
  RgbImage image;
  ASSERT_TRUE(DecodePng(ReadBytes(f / "cp.png"), image));
  EXPECT_EQ(image.width, 800);
  EXPECT_EQ(image.height, 500);
  EXPECT_LT(image.At(0, 0)[0] + image.At(0, 0)[1] + image.At(0, 0)[2], 150);  // dark

  ASSERT_EQ(RunLokr(f, {"cp", "plot", "MYCP.LKP", "-o", "cp.pdf", "--size", "500x300"}).status, 0);
  const std::string pdf = ReadBytes(f / "cp.pdf");
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  EXPECT_NE(pdf.find("/MediaBox [ 0 0 500 300 ]"), std::string::npos);

  const LokrResult svg = RunLokr(f, {"cp", "plot", "MYCP", "--from", "1k", "--to", "100k"});
  ASSERT_EQ(svg.status, 0) << svg.err;
  const SvgPicture picture = ReadSvgPicture(svg.out);
  EXPECT_TRUE(picture.HasText("MYCP \xE2\x80\x94 Bode plot"));
  EXPECT_TRUE(picture.HasText("active order 3"));
  EXPECT_TRUE(picture.HasText("1 kHz"));
  EXPECT_TRUE(picture.HasText("100 kHz"));
  EXPECT_FALSE(picture.HasText("10 MHz"));
  EXPECT_TRUE(picture.Path("marker", "fc"));
  EXPECT_FALSE(picture.Path("marker", "fpfd"));  // 1 MHz, beyond the range asked
}

TEST(CpPlot, AnUnstableLoopIsDrawnAndWarned) {
  ScriptedSession s;
  const LokrResult r =
      RunLokr(s.folder(),
              {"cp",   "plot", "--c1",  "100p", "--r2",   "4.7k", "--c2", "1.5n", "--r3", "20k",
               "--c3", "1n",   "--icp", "100u", "--kvco", "20M",  "--n",  "40",   "-o",   "u.svg"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("lokr cp plot: warning: unstable loop"), std::string::npos) << r.err;
  const SvgPicture svg = ReadSvgPicture(ReadBytes(s.folder() / "u.svg"));
  EXPECT_TRUE(svg.HasText("-23.15\xC2\xB0"));
  EXPECT_TRUE(svg.HasText("UNSTABLE"));
}

// The histograms of `cp plot --tolerance`: each figure's bars are the bins `cp tolerance
// --json` counts for the same trials, one bar a bin that holds any; an order-2 loop has no
// gain margin, so its panel has no bar and says so.
TEST(CpPlot, ToleranceBarsAreTheTrialsBinsOfCpTolerance) {
  ScriptedSession s;
  for (const char* order : {"3", "2"}) {
    SCOPED_TRACE(order);
    const std::vector<std::string> loop = {"--order", order, "--trials", "700", "--seed", "5"};
    std::vector<std::string> plot = {"cp", "plot", "--tolerance"};
    plot.insert(plot.end(), loop.begin(), loop.end());
    std::vector<std::string> trials = {"cp", "tolerance", "--json"};
    trials.insert(trials.end(), loop.begin(), loop.end());
    const LokrResult picture = RunLokr(s.folder(), plot);
    const LokrResult table = RunLokr(s.folder(), trials);
    ASSERT_EQ(picture.status, 0) << picture.err;
    ASSERT_EQ(table.status, 0) << table.err;
    const SvgPicture svg = ReadSvgPicture(picture.out);
    const nlohmann::json figures = nlohmann::json::parse(table.out)["tolerance"]["figures"];
    for (const char* key :
         {"fc_hz", "pm_deg", "gain_margin_db", "bandwidth_3db_hz", "peaking_db"}) {
      SCOPED_TRACE(key);
      int filled = 0;
      for (const nlohmann::json& bin : figures[key]["bins"]) filled += bin.get<int>() > 0;
      int bars = 0;
      for (const SvgRect& r : svg.rects) bars += r.role == "bar" && r.name == key;
      EXPECT_EQ(bars, filled);
      EXPECT_EQ(filled == 0, std::string(order) == "2" && std::string(key) == "gain_margin_db");
    }
    EXPECT_EQ(svg.HasText("No trial gave a value"), std::string(order) == "2");
    EXPECT_TRUE(svg.HasText("Tolerance Kvco / Icp"));
  }
  const LokrResult axis = RunLokr(s.folder(), {"cp", "plot", "--tolerance", "--from", "1k"});
  EXPECT_EQ(axis.status, 2);
  EXPECT_NE(axis.err.find("--from: the picture of --tolerance has no frequency axis"),
            std::string::npos)
      << axis.err;
}

// `cp plot --noise` takes `cp noise`'s sources: the MASH's curve only for a fractional
// divider, and the integrated jitter in its caption is the one `cp noise` reports.
TEST(CpPlot, NoiseIsTheSourcesOfCpNoiseWithItsJitter) {
  ScriptedSession s;
  for (const char* mash : {"0", "3"}) {
    SCOPED_TRACE(mash);
    const LokrResult picture = RunLokr(s.folder(), {"cp", "plot", "--noise", "--mash", mash});
    const LokrResult table = RunLokr(s.folder(), {"cp", "noise", "--mash", mash, "--json"});
    ASSERT_EQ(picture.status, 0) << picture.err;
    ASSERT_EQ(table.status, 0) << table.err;
    const SvgPicture svg = ReadSvgPicture(picture.out);
    EXPECT_TRUE(svg.Path("curve", "total"));
    EXPECT_EQ(svg.Path("curve", "mash") != nullptr, std::string(mash) == "3");
    const double jitter = nlohmann::json::parse(table.out)["noise"]["jitter_s"].get<double>();
    char text[32];
    std::snprintf(text, sizeof text, "%.4g ps rms", jitter * 1e12);
    EXPECT_TRUE(svg.HasText(text)) << text;
  }
  // With a leakage current the three reference spurs stand at fpfd, 2 and 3 fpfd (left to
  // right, 1 : 2 : 3 on the log axis), each up to its level: -85.6 above -102.7 above -113.1.
  const LokrResult spurs = RunLokr(s.folder(), {"cp", "plot", "--noise", "--leakage", "1n"});
  ASSERT_EQ(spurs.status, 0) << spurs.err;
  const SvgPicture with = ReadSvgPicture(spurs.out);
  std::vector<const SvgPath*> marks;
  for (const char* name : {"spur-fpfd", "spur-2fpfd", "spur-3fpfd"}) {
    marks.push_back(with.Path("marker", name));
    ASSERT_TRUE(marks.back()) << name;
    ASSERT_EQ(marks.back()->points.size(), 2u);
  }
  const double x1 = marks[0]->points[0].x;
  const double decade = (marks[2]->points[0].x - x1) / std::log10(3.0);
  EXPECT_NEAR(marks[1]->points[0].x - x1, decade * std::log10(2.0), 0.02);  // SVG rounds to 0.01
  EXPECT_LT(marks[0]->points[1].y, marks[1]->points[1].y);
  EXPECT_LT(marks[1]->points[1].y, marks[2]->points[1].y);
  EXPECT_TRUE(with.HasText("-85.6 dBc"));
  EXPECT_FALSE(ReadSvgPicture(RunLokr(s.folder(), {"cp", "plot", "--noise"}).out)
                   .Path("marker", "spur-fpfd"));

  const LokrResult missing =
      RunLokr(s.folder(), {"cp", "plot", "--noise", "--vco-file", "none.txt", "-o", "n.svg"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("lokr: error 53"), std::string::npos) << missing.err;
  EXPECT_FALSE(fs::exists(s.folder() / "n.svg"));
}

// `cp plot --lock` runs `cp lock`'s simulation: the same run, so the picture marks a lock
// time where `cp lock` finds one and none where it finds none (a band too narrow for the
// MASH's wobble); its run options are refused as `cp lock` refuses them.
TEST(CpPlot, LockIsTheRunOfCpLock) {
  ScriptedSession s;
  struct Case {
    std::vector<std::string> run;
    bool locks;
  };
  const Case cases[] = {{{"--jump", "10M"}, true}, {{"--jump", "10.5M", "--mash", "2"}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.run.back());
    std::vector<std::string> plot = {"cp", "plot", "--lock"};
    plot.insert(plot.end(), c.run.begin(), c.run.end());
    std::vector<std::string> run = {"cp", "lock", "--json"};
    run.insert(run.end(), c.run.begin(), c.run.end());
    const LokrResult picture = RunLokr(s.folder(), plot);
    const LokrResult table = RunLokr(s.folder(), run);
    ASSERT_EQ(picture.status, 0) << picture.err;
    ASSERT_EQ(table.status, 0) << table.err;
    const SvgPicture svg = ReadSvgPicture(picture.out);
    EXPECT_TRUE(svg.Path("curve", "frequency-error"));
    EXPECT_TRUE(svg.Path("curve", "phase-error"));
    const nlohmann::json lock_time = nlohmann::json::parse(table.out)["lock_time_s"];
    EXPECT_EQ(!lock_time.is_null(), c.locks);
    bool marked = false;
    for (const SvgPath& p : svg.paths) marked = marked || p.name == "lock-time";
    EXPECT_EQ(marked, c.locks);
  }
  const LokrResult bad = RunLokr(s.folder(), {"cp", "plot", "--lock", "--tol-hz", "-1"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("--tol-hz"), std::string::npos) << bad.err;
}

TEST(CpPlot, RefusalsNameTheirOptionAndWriteNothing) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* on_stderr;
  };
  const Case cases[] = {
      {{"-o", "x.gif"}, 2, "lokr cp plot: -o: 'x.gif'"},
      {{"--size", "10x10", "-o", "x.png"}, 2, "--size"},
      {{"--theme", "blue", "-o", "x.svg"}, 2, "--theme"},
      {{"--from", "1meg", "--to", "10k", "-o", "x.svg"}, 2, "--to: must be above --from"},
      {{"--to", "50", "-o", "x.svg"}, 2, "--to: must be above --from (100 Hz by default)"},
      {{"--from", "20meg", "-o", "x.svg"}, 2, "--from: must be below --to"},
      {{"--from", "1n", "--to", "1e12", "-o", "x.svg"}, 2, "more than 20 decades"},
      {{"--from", "abc", "-o", "x.svg"}, 2, "--from"},
      {{"--pm", "95", "-o", "x.svg"}, 2, "--pm"},
      {{"--c1", "1n", "-o", "x.svg"}, 2, "--c2"},
      {{"NOFILE", "-o", "x.svg"}, 1, "lokr: error 53"},
      {{"-o", "link.svg"}, 1, "lokr: error 75"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    ScriptedSession s;
    fs::create_symlink(s.folder() / "target.svg", s.folder() / "link.svg");
    std::vector<std::string> args = {"cp", "plot"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const LokrResult r = RunLokr(s.folder(), args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_NE(r.err.find(c.on_stderr), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    for (const char* name : {"x.gif", "x.svg", "x.png", "target.svg"})
      EXPECT_FALSE(fs::exists(s.folder() / name)) << name;
  }
}

}  // namespace
}  // namespace lokr::testing
