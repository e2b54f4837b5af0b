// The picture key of the plot screen through the whole program: the files written for
// the page shown and its view, a number added where a name is taken, the message line,
// the plot restored, the design's file name, and a failure shown on the plot.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "pictures/picture_test_kit.h"
#include "platform/key_code.h"
#include "plots/bode_plot.h"
#include "plots/message_recorder.h"
#include "plots/plot_fixtures.h"
#include "results/results_fixtures.h"

namespace lokr::testing {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> Pixels(const GraphicsScreen& g) {
  return {g.pixels(), g.pixels() + kGraphicsWidth * kGraphicsHeight};
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct SvgSummary {
  int curves = 0;
  std::vector<std::string> texts;
  bool HasText(const std::string& t) const {
    for (const std::string& s : texts)
      if (s.find(t) != std::string::npos) return true;
    return false;
  }
  bool HasExactText(const std::string& t) const {
    for (const std::string& s : texts)
      if (s == t) return true;
    return false;
  }
};

SvgSummary ReadSvgFile(const fs::path& path) {
  const std::string svg = ReadAll(path);
  std::string error;
  const auto root = XmlReader(svg).Document(error);
  EXPECT_TRUE(root) << path << ": " << error;
  SvgSummary out;
  if (!root) return out;
  std::vector<const XmlElement*> all;
  AllElements(*root, all);
  for (const XmlElement* e : all) {
    if (e->name == "text") out.texts.push_back(e->text);
    const auto cls = e->attributes.find("class");
    if (cls != e->attributes.end() && cls->second == "curve") ++out.curves;
  }
  return out;
}

void ExpectPng(const fs::path& path, int width, int height) {
  RgbImage image;
  ASSERT_TRUE(DecodePng(ReadAll(path), image)) << path;
  EXPECT_EQ(image.width, width);
  EXPECT_EQ(image.height, height);
}

void EnterTheWorkedExample(ScriptedFrontEnd& script) {
  script.Key(key::kF1);
  for (const char* value : {"45", "1000", "1000000", ".796"}) script.Text(value);
  script.Key(key::kEnter);
  for (const char* value : {"1", "100", "1000000", "100000", "1500", "100000", "1000"})
    script.Text(value);
  script.Key(key::kEnter);
}

TEST(PlotPictureKey, SavesThePageShownInItsViewWithoutReplacingAnything) {
  ScriptedSession s;
  MessageRecorder recorder(s);
  const fs::path folder = s.folder();
  s.WriteFile("LOKR-bode.png", "keep");
  fs::create_symlink(folder / "elsewhere.svg", folder / "LOKR-step.svg");
  EnterTheWorkedExample(s.script());

  std::vector<uint8_t> bode, step;
  s.script()
      .Keys({key::kLeft, key::kPgUp})  // one decade lower, 0 dB on the bottom edge
      .Then([&](const Display& d) { bode = Pixels(d.graphics); })
      .Key('P')
      .Then([&](const Display& d) {
        EXPECT_EQ(Pixels(d.graphics), bode) << "the plot is restored";
        // A taken name moves both files on to the next number.
        EXPECT_TRUE(fs::is_regular_file(folder / "LOKR-bode-2.svg"));
        EXPECT_TRUE(fs::is_regular_file(folder / "LOKR-bode-2.png"));
        EXPECT_FALSE(fs::exists(folder / "LOKR-bode.svg"));
        EXPECT_EQ(ReadAll(folder / "LOKR-bode.png"), "keep");
      })
      .Key('p')
      .Then([&](const Display& d) {
        EXPECT_EQ(Pixels(d.graphics), bode);
        EXPECT_TRUE(fs::is_regular_file(folder / "LOKR-bode-3.svg"));
        EXPECT_TRUE(fs::is_regular_file(folder / "LOKR-bode-3.png"));
      })
      .Key(key::kTab)
      .Then([&](const Display& d) { step = Pixels(d.graphics); })
      .Key('P')
      .Then([&](const Display& d) { EXPECT_EQ(Pixels(d.graphics), step); });
  s.Run();
  ASSERT_TRUE(s.script().finished());

  EXPECT_TRUE(recorder.Showed("Picture saved as LOKR-bode-2.svg and LOKR-bode-2.png"));
  EXPECT_TRUE(recorder.Showed("Picture saved as LOKR-bode-3.svg and LOKR-bode-3.png"));
  EXPECT_TRUE(recorder.Showed("Picture saved as LOKR-step-2.svg and LOKR-step-2.png"));

  // The view shown: decades from 1 Hz, 0 dB at the bottom with 120 dB at the top.
  const SvgSummary bode_svg = ReadSvgFile(folder / "LOKR-bode-2.svg");
  EXPECT_EQ(bode_svg.curves, 5);
  EXPECT_TRUE(bode_svg.HasExactText("1 Hz"));
  EXPECT_TRUE(bode_svg.HasExactText("10 kHz"));
  EXPECT_TRUE(bode_svg.HasExactText("120 dB"));
  EXPECT_TRUE(bode_svg.HasExactText("0 dB"));
  EXPECT_FALSE(bode_svg.HasExactText("-60 dB"));
  EXPECT_TRUE(bode_svg.HasText("LOKR \xE2\x80\x94 Bode plot"));
  ExpectPng(folder / "LOKR-bode-2.png", 1600, 1000);
  EXPECT_EQ(ReadAll(folder / "LOKR-bode-2.svg"), ReadAll(folder / "LOKR-bode-3.svg"));

  // The link was not followed: nothing was created where it points.
  EXPECT_FALSE(fs::exists(folder / "elsewhere.svg"));
  EXPECT_TRUE(fs::is_symlink(folder / "LOKR-step.svg"));
  EXPECT_FALSE(fs::exists(folder / "LOKR-step.png"));
  const SvgSummary step_svg = ReadSvgFile(folder / "LOKR-step-2.svg");
  EXPECT_EQ(step_svg.curves, 2);
  EXPECT_TRUE(step_svg.HasText("Step response"));
  ExpectPng(folder / "LOKR-step-2.png", 1600, 1000);
}

TEST(PlotPictureKey, PicturesAreNamedAfterTheSavedDesignFile) {
  ScriptedSession s;
  SetWorkedExample(s.app().ds);
  s.app().ds.WarningsAcknowledged = true;
  s.script()
      .Key(key::kEnter)  // the results page
      .Key(key::kF5)
      .Text("myloop")
      .Key(key::kF4)  // the Bode plot again
      .Key('P');
  RunChainFrom(s.app(), ScreenId::kBodePlot);
  ASSERT_TRUE(s.script().finished());
  EXPECT_TRUE(fs::is_regular_file(s.folder() / "MYLOOP.LKR"));
  EXPECT_TRUE(fs::is_regular_file(s.folder() / "MYLOOP-bode.png"));
  EXPECT_TRUE(ReadSvgFile(s.folder() / "MYLOOP-bode.svg").HasText("MYLOOP \xE2\x80\x94 Bode plot"));
}

TEST(PlotPictureKey, AFailureShowsItsErrorOnThePlotAndWritesNothing) {
  ScriptedSession s;
  MessageRecorder recorder(s);
  SetWorkedExample(s.app().ds);
  // The current folder is a file: no file can be made in it.
  s.WriteFile("notafolder", "x");
  s.app().platform.folder = s.folder() / "notafolder";
  std::vector<uint8_t> bode;
  s.script()
      .Then([&](const Display& d) { bode = Pixels(d.graphics); })
      .Key('P')
      .Then([&](const Display& d) {
        EXPECT_TRUE(d.graphics_mode());
        EXPECT_EQ(Pixels(d.graphics), bode);
      });
  EXPECT_EQ(RunPlotScreen(s), ScreenId::kEnd);
  EXPECT_TRUE(recorder.Showed("Error # 76  Path not Found  - no picture saved"))
      << ::testing::PrintToString(recorder.lines());
  size_t files = 0;
  for (const auto& e : fs::directory_iterator(s.folder())) files += e.path().extension() != ".CFG";
  EXPECT_EQ(files, 1u);  // notafolder alone
}

}  // namespace
}  // namespace lokr::testing
