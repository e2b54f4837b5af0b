// The phase-noise plot reached through the whole program: the sample design with the
// entry's test values, the band moved by the arrows, the dump and the way back.

#include "plots/phase_noise_plot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "noise_screens/noise_screen_fixtures.h"
#include "printout/dump_stream.h"
#include "screens/noise_sources.h"

namespace lokr::testing {
namespace {

// The plot the program shows, drawn again from the same design and sources on a
// program of its own: what the screen drew from.
NoisePlot DrawnAgain(const App& shown) {
  ScriptedSession fresh;
  fresh.app().ds = shown.ds;
  fresh.app().noise = shown.noise;
  return DrawPhaseNoisePlot(fresh.app(), PhaseNoiseInputsFor(fresh.app()));
}

double FreeRunningVcoDbcHz(double f_hz) { return -100 - 20 * std::log10(f_hz / 10e3); }

TEST(PhaseNoisePlot, TestValuesSuppressTheVcoAndRaiseTheReferenceInsideTheLoop) {
  ScriptedSession s;
  ScriptSampleDesignToResults(s);
  ScriptTestSources(s);
  bool checked = false;
  s.script().Then([&](const Display& d) {
    ASSERT_TRUE(d.graphics_mode());
    const App& app = s.app();
    ASSERT_EQ(app.ds.FO, 1000.0f);
    EXPECT_EQ(app.ds.N, 100.0f);
    const NoisePlot p = DrawnAgain(app);
    const noise::PhaseNoiseResult& r = p.result;
    EXPECT_EQ(r.points.front().offset_hz, 10);
    EXPECT_EQ(r.points.back().offset_hz, 25e3);  // FR/2

    // A decade inside the loop bandwidth: the reference (and the floor) 20*log10(100)
    // = 40 dB up, the VCO held far below its free-running level.
    const noise::NoisePoint& inside = PointNear(r, 100);
    EXPECT_NEAR(r.ShareDbcHz(inside, "reference"), -150 + 40, 0.5);
    EXPECT_NEAR(r.ShareDbcHz(inside, "pd_floor"), -160 + 40, 0.5);
    EXPECT_LT(r.ShareDbcHz(inside, "vco"), FreeRunningVcoDbcHz(inside.offset_hz) - 30);
    // Well outside it the VCO is itself and the reference falls away.
    const noise::NoisePoint& outside = PointNear(r, 20e3);
    EXPECT_NEAR(r.ShareDbcHz(outside, "vco"), FreeRunningVcoDbcHz(outside.offset_hz), 0.5);
    EXPECT_LT(r.ShareDbcHz(outside, "reference"), -150 + 40 - 20);

    // Four decades from 10 Hz, the highest total under the -60 dBc/Hz top line.
    EXPECT_EQ(p.scale.min_hz, 10);
    EXPECT_EQ(p.scale.decades, 4);
    EXPECT_EQ(p.scale.top_dbc_hz, -60);
    EXPECT_EQ(Cells(d.graphics, 3, 6, 4), " -60");
    EXPECT_EQ(Cells(d.graphics, 21, 6, 4), "-180");
    EXPECT_EQ(Cells(d.graphics, 22, 24, 5), "100HZ");

    // The curves where the analysis puts them.
    const GraphicsScreen& g = d.graphics;
    auto pixel = [&](double f_hz, double dbc_hz) {
      return g.GetPixel(static_cast<int>(std::nearbyint(p.scale.X(f_hz))),
                        static_cast<int>(std::nearbyint(p.scale.Y(dbc_hz))));
    };
    EXPECT_EQ(pixel(inside.offset_hz, r.ShareDbcHz(inside, "reference")), kNoiseReferenceColour);
    EXPECT_EQ(pixel(inside.offset_hz, r.ShareDbcHz(inside, "pd_floor")), kNoiseFloorColour);
    EXPECT_EQ(pixel(inside.offset_hz, r.ShareDbcHz(inside, "vco")), kNoiseVcoColour);
    EXPECT_EQ(pixel(outside.offset_hz, r.ShareDbcHz(outside, "total")), kNoiseTotalColour);
    // The loop bandwidth's dashed line at FO, above every curve.
    EXPECT_EQ(g.GetPixel(static_cast<int>(std::nearbyint(p.scale.X(1000))), 36),
              kLoopBandwidthColour);
    EXPECT_EQ(p.scale.X(1000), 80 + 2 * 120);
    EXPECT_EQ(Cells(g, 10, 72, 8), "  1.0KHZ");

    // The figures beside it: the whole range, as the analysis integrated it.
    EXPECT_EQ(Cells(g, 13, 72, 8), " 10.0 HZ");
    EXPECT_EQ(Cells(g, 14, 72, 8), " 25.0KHZ");
    char text[16];
    std::snprintf(text, sizeof text, "%7.3f", r.integrated.phase_error_deg_rms);
    EXPECT_EQ(Cells(g, 17, 72, 7), text);
    std::snprintf(text, sizeof text, "%7.3f", r.integrated.jitter_s_rms * 1e12);
    EXPECT_EQ(Cells(g, 20, 72, 7), text);
    EXPECT_EQ(Cells(g, 21, 72, 6), "PS RMS");
    checked = true;
  });
  s.Run();
  EXPECT_TRUE(checked);
}

TEST(PhaseNoisePlot, ArrowsMoveTheBandAndTheJitterWithIt) {
  ScriptedSession s;
  ScriptSampleDesignToResults(s);
  ScriptTestSources(s);
  std::string whole_jitter, narrow_jitter;
  s.script().Then([&](const Display& d) { whole_jitter = Cells(d.graphics, 20, 72, 7); });
  // Up at FR/2 and Left at the lowest offset are the band's limits.
  s.script().Keys({key::kUp, key::kLeft}).Then([&](const Display& d) {
    EXPECT_EQ(Cells(d.graphics, 13, 72, 8), " 10.0 HZ");
    EXPECT_EQ(Cells(d.graphics, 14, 72, 8), " 25.0KHZ");
    EXPECT_FALSE(s.app().noise.band_from_hz.has_value());
  });
  // 10 -> 20 -> 50 Hz at the lower end, 25 kHz -> 20 kHz -> 10 kHz at the upper.
  s.script().Keys({key::kRight, key::kRight, key::kDown, key::kDown}).Then([&](const Display& d) {
    EXPECT_EQ(s.app().noise.band_from_hz, 50);
    EXPECT_EQ(s.app().noise.band_to_hz, 10e3);
    EXPECT_EQ(Cells(d.graphics, 13, 72, 8), " 50.0 HZ");
    EXPECT_EQ(Cells(d.graphics, 14, 72, 8), " 10.0KHZ");
    narrow_jitter = Cells(d.graphics, 20, 72, 7);
    const NoisePlot p = DrawnAgain(s.app());
    EXPECT_EQ(p.result.integrated.min_hz, 50);
    EXPECT_EQ(p.result.integrated.max_hz, 10e3);
    char text[16];
    std::snprintf(text, sizeof text, "%7.3f", p.result.integrated.jitter_s_rms * 1e12);
    EXPECT_EQ(narrow_jitter, text);
    // The band on the bottom edge, from 50 Hz to 10 kHz.
    EXPECT_EQ(d.graphics.GetPixel(static_cast<int>(p.scale.X(3000)), 286), kNoiseBandColour);
    EXPECT_NE(d.graphics.GetPixel(static_cast<int>(p.scale.X(30)), 286), kNoiseBandColour);
    EXPECT_NE(d.graphics.GetPixel(static_cast<int>(p.scale.X(15e3)), 286), kNoiseBandColour);
  });
  s.Run();
  ASSERT_FALSE(whole_jitter.empty());
  // Less noise is integrated over the narrower band.
  EXPECT_LT(std::stod(narrow_jitter), std::stod(whole_jitter));
}

// The plot's pixels inside its frame, above the band on the bottom edge.
std::vector<int> CurvePixels(const GraphicsScreen& g) {
  std::vector<int> pixels;
  for (int y = 35; y < 284; ++y)
    for (int x = 80; x < 560; ++x) pixels.push_back(g.GetPixel(x, y));
  return pixels;
}

// The table files are read as the plot is entered: moving the band draws the same
// sources again, though the file is gone meanwhile.
TEST(PhaseNoisePlot, MovingTheBandReadsNoTableFile) {
  ScriptedSession s;
  s.WriteFile("REF.TXT", "10 -140\n");
  ScriptSampleDesignToResults(s);
  s.script().Key(key::kF7);
  for (int field = 1; field <= 2; ++field) Script(s, kSample);
  s.script().Key(key::kF2).Text("ref.txt").Key(key::kEnter);
  for (int field = 4; field <= 7; ++field) Script(s, kSample);
  std::vector<int> curves;
  s.script().Then([&](const Display& d) {
    ASSERT_TRUE(d.graphics_mode());
    curves = CurvePixels(d.graphics);
    std::filesystem::remove(s.folder() / "REF.TXT");
  });
  s.script().Key(key::kRight).Then([&](const Display& d) {
    ASSERT_TRUE(d.graphics_mode());
    EXPECT_EQ(s.app().noise.band_from_hz, 20);
    EXPECT_EQ(Cells(d.graphics, 13, 72, 8), " 20.0 HZ");
    EXPECT_TRUE(CurvePixels(d.graphics) == curves);
  });
  s.Run();
  EXPECT_TRUE(s.script().finished());
  EXPECT_FALSE(curves.empty());
}

TEST(PhaseNoisePlot, ShiftF1DumpsThePlotAndEnterShowsTheResults) {
  ScriptedSession s;
  ScriptSampleDesignToResults(s);
  ScriptTestSources(s);
  std::vector<uint8_t> stream;
  s.script()
      .Then([&](const Display& d) { stream = BuildDumpStream(s.app().display_config, d.graphics); })
      .Key(key::kShiftF1)
      .Then([&](const Display& d) {
        EXPECT_TRUE(d.graphics_mode());
        EXPECT_EQ(s.printers().bytes(1), stream);
        EXPECT_EQ(s.script().beeps(), 1);
      })
      .Key(key::kEnter)
      .Then([](const Display& d) {
        EXPECT_FALSE(d.graphics_mode());
        EXPECT_EQ(d.text.Text(4, 14, 20), "Loop BW  (T2,T3)  = ");
        EXPECT_EQ(d.text.Text(17, 57, 15), " Select Option ");
      });
  s.Run();
  EXPECT_TRUE(s.script().finished());
  EXPECT_FALSE(stream.empty());
}

// A design the analysis cannot evaluate shows its error, then the results page.
TEST(PhaseNoisePlot, AFaultOfTheAnalysisShowsItsErrorThenTheResults) {
  ScriptedSession s;
  ScriptSampleDesignToResults(s);
  s.script().Then([&](const Display&) { s.app().ds.C1 = 0; });
  ScriptTestSources(s);
  s.script()
      .Then([](const Display& d) {
        EXPECT_FALSE(d.graphics_mode());
        EXPECT_EQ(d.text.Text(10, 33, 12), "Error #  11 ");
      })
      .Key(key::kEnter)
      .Then([](const Display& d) { EXPECT_EQ(d.text.Text(17, 57, 15), " Select Option "); });
  s.Run();
  EXPECT_TRUE(s.script().finished());
}

}  // namespace
}  // namespace lokr::testing
