// The picture key on the tolerance page and on the phase-noise plot, through the whole
// program: the files written beside the design, numbered where a name is taken, what
// they hold against the analyses, the message line and the page restored.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/active_loop.h"
#include "noise_screens/noise_screen_fixtures.h"
#include "pictures/figure_text.h"
#include "pictures/picture_test_kit.h"
#include "pictures/svg_contents.h"
#include "platform/key_code.h"
#include "plots/message_recorder.h"
#include "plots/phase_noise_plot.h"
#include "results/results_fixtures.h"
#include "screens/noise_sources.h"
#include "tolerance/tolerance_test_values.h"

namespace lokr::testing {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<uint8_t> Pixels(const GraphicsScreen& g) {
  return {g.pixels(), g.pixels() + kGraphicsWidth * kGraphicsHeight};
}

void ExpectPng(const fs::path& path) {
  RgbImage image;
  ASSERT_TRUE(DecodePng(ReadAll(path), image)) << path;
  EXPECT_EQ(image.width, 1600);
  EXPECT_EQ(image.height, 1000);
}

TEST(PagePictureKey, TolerancePageSavesItsHistogramsAndIsRestored) {
  ScriptedSession s;
  MessageRecorder recorder(s);
  s.app().ds = WorkedExampleDesign();
  const ActiveLoopFigures loop(s.app().ds);
  const ToleranceResult expected = RunToleranceAnalysis(loop.Parts(), loop, kToleranceTestValues);
  const fs::path folder = s.folder();
  s.WriteFile("LOKR-tolerance.png", "keep");

  s.script().Key(key::kF6);
  for (int field = 0; field < 7; ++field) s.script().Key(key::kF1).Key(key::kEnter);
  std::vector<uint8_t> page;
  s.script()
      .Then([&](const Display& d) { page = Pixels(d.graphics); })
      .Key('P')
      .Then([&](const Display& d) {
        EXPECT_EQ(Pixels(d.graphics), page) << "the page is restored";
        EXPECT_EQ(CellText(d.graphics, 25, 55, 16), "<CR> FOR RESULTS");
        EXPECT_TRUE(fs::is_regular_file(folder / "LOKR-tolerance-2.svg"));
        EXPECT_EQ(ReadAll(folder / "LOKR-tolerance.png"), "keep");
      })
      .Key('p')
      .Key(key::kEnter)
      .Then([](const Display& d) {
        EXPECT_FALSE(d.graphics_mode());
        EXPECT_EQ(d.text.Text(17, 57, 15), " Select Option ");
      });
  RunChainFrom(s.app(), ScreenId::kResults);
  ASSERT_TRUE(s.script().finished());

  EXPECT_TRUE(recorder.Showed("Picture saved as LOKR-tolerance-2.svg and LOKR-tolerance-2.png"));
  EXPECT_TRUE(recorder.Showed("Picture saved as LOKR-tolerance-3.svg and LOKR-tolerance-3.png"));
  // The message stood alone on its row: nothing of the page's key line beside it.
  for (const std::string& line : recorder.lines())
    if (line.find("Picture saved") != std::string::npos) {
      EXPECT_EQ(line.find_first_not_of(' '), line.find("Picture saved")) << line;
      EXPECT_EQ(line.find_last_not_of(' '), line.rfind(".png") + 3) << line;
    }
  ExpectPng(folder / "LOKR-tolerance-2.png");
  EXPECT_EQ(ReadAll(folder / "LOKR-tolerance-2.svg"), ReadAll(folder / "LOKR-tolerance-3.svg"));

  // The run the page showed: a bar for every occupied bin of both figures.
  const SvgPicture svg = ReadSvgPicture(ReadAll(folder / "LOKR-tolerance-2.svg"));
  for (const Figure figure : {Figure::kUnityGain, Figure::kPhaseMargin}) {
    size_t occupied = 0;
    for (const int count : expected.stats[Index(figure)].histogram) occupied += count > 0;
    size_t bars = 0;
    for (const SvgRect& r : svg.rects)
      bars += r.role == "bar" && r.name == kFigureInfo[Index(figure)].key;
    EXPECT_EQ(bars, occupied) << int(figure);
  }
  EXPECT_TRUE(svg.HasText("LOKR \xE2\x80\x94 Tolerance analysis"));
  EXPECT_TRUE(
      svg.HasText(pictures::EngineeringText(expected.stats[Index(Figure::kUnityGain)].mean, "Hz")));
}

TEST(PagePictureKey, NoisePlotSavesItsCurvesForTheBandShown) {
  ScriptedSession s;
  MessageRecorder recorder(s);
  ScriptSampleDesignToResults(s);
  ScriptTestSources(s);
  std::vector<uint8_t> plot;
  size_t points = 0;
  s.script()
      .Keys({key::kRight, key::kRight})  // the band from 50 Hz
      .Then([&](const Display& d) {
        plot = Pixels(d.graphics);
        ScriptedSession fresh;
        fresh.app().ds = s.app().ds;
        fresh.app().noise = s.app().noise;
        points =
            DrawPhaseNoisePlot(fresh.app(), PhaseNoiseInputsFor(fresh.app())).result.points.size();
      })
      .Key('P')
      .Then([&](const Display& d) {
        EXPECT_TRUE(d.graphics_mode());
        EXPECT_EQ(Pixels(d.graphics), plot) << "the plot is restored";
      })
      .Key(key::kEnter);
  s.Run();
  ASSERT_TRUE(s.script().finished());

  EXPECT_TRUE(recorder.Showed("Picture saved as LOKR-noise.svg and LOKR-noise.png"));
  ExpectPng(s.folder() / "LOKR-noise.png");
  const SvgPicture svg = ReadSvgPicture(ReadAll(s.folder() / "LOKR-noise.svg"));
  ASSERT_EQ(svg.Paths("curve").size(), 5u);
  ASSERT_GT(points, 100u);
  for (const SvgPath* curve : svg.Paths("curve"))
    EXPECT_EQ(curve->points.size(), points) << curve->name;
  EXPECT_TRUE(svg.Path("marker", "loop-bandwidth"));
  // The band as moved, 50 Hz to FR/2.
  EXPECT_TRUE(svg.HasText(pictures::EngineeringRangeText(50, 25e3, "Hz")));
  EXPECT_TRUE(svg.HasText("LOKR \xE2\x80\x94 Phase noise at the output"));
}

}  // namespace
}  // namespace lokr::testing
