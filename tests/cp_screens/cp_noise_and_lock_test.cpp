// The charge-pump results page's F7 phase-noise plot and F8 lock picture through the whole
// program: the integrated figures against `lokr cp noise` and `lokr cp lock` run on the
// same loop, the VCO's curve against its closed form, refusals and the picture files.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <sstream>

#include "cli/run_lokr.h"
#include "cp_screens/cp_screens_fixtures.h"
#include "noise_screens/noise_screen_fixtures.h"
#include "pages/page_kit.h"

namespace lokr::testing {
namespace {

using Complex = std::complex<double>;

// The test design's open loop from its passive third-order ladder's node equations.
Complex LadderOpenLoop(const chargepump::Components& c, double f) {
  const Complex s(0, 2 * std::numbers::pi * f);
  const Complex zc3 = 1.0 / (s * c.C3);
  const Complex y = s * c.C1 + 1.0 / (c.R2 + 1.0 / (s * c.C2)) + 1.0 / (c.R3 + zc3);
  const Complex z = (1.0 / y) * zc3 / (c.R3 + zc3);
  return 5e-3 * 105e6 * z / (5800.0 * s);
}

std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The text after `label` on the line of `out` that starts with it (after blanks).
std::string LineAfter(const std::string& out, const std::string& label) {
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line)) {
    const size_t start = line.find_first_not_of(' ');
    if (start != std::string::npos && line.compare(start, label.size(), label) == 0) {
      const size_t value = line.find_first_not_of(' ', start + label.size());
      return line.substr(value);
    }
  }
  return "";
}

// The test design's results page, F7 and each source's test value but the VCO's, which
// is typed as `vco`.
void ScriptNoise(ScriptedSession& s, const std::string& vco) {
  ScriptTestDesign(s);
  s.script().Keys({key::kEnter, key::kF7});
  for (int i = 0; i < 3; ++i) s.script().Keys({key::kF1, key::kEnter});  // FOM, flicker, ref
  s.script().Type(vco).Key(key::kEnter);
  if (vco != "NONE") s.script().Keys({key::kF1, key::kEnter});           // the VCO's offset
  for (int i = 0; i < 2; ++i) s.script().Keys({key::kF1, key::kEnter});  // temperature, MASH
}

// The jitter and phase error of the test loop and of an active order-2 loop, whose
// entry asks the op-amp's noise too, against `lokr cp noise` on the same loop.
TEST(CpNoisePlot, FiguresAreTheCommandLines) {
  const struct {
    char filter;
    int targets, sources;
    std::vector<std::string> cli;
  } kCases[] = {
      {'2', 5, 7, {"cp", "noise"}},
      {'4', 3, 9, {"cp", "noise", "--order", "2", "--active"}},
  };
  for (const auto& c : kCases) {
    ScriptedSession s;
    s.script().Keys({key::kF4, 'N'});
    for (int i = 0; i < 5; ++i) s.script().Keys({key::kF1, key::kEnter});
    s.script().Key(c.filter);
    for (int i = 0; i < c.targets + 1; ++i) s.script().Keys({key::kF1, key::kEnter});
    s.script().Keys({key::kEnter, key::kF7});
    for (int i = 0; i < c.sources; ++i) s.script().Keys({key::kF1, key::kEnter});
    s.Run();
    ASSERT_TRUE(s.display().graphics_mode()) << c.filter;
    const LokrResult cli = RunLokr(s.folder().string(), c.cli);
    ASSERT_EQ(cli.status, 0) << cli.err;
    EXPECT_EQ(Trimmed(Cells(s.graphics(), 24, 1, 32)), "Jitter " + LineAfter(cli.out, "jitter"));
    EXPECT_EQ(Trimmed(Cells(s.graphics(), 24, 33, 48)),
              "Phase error " + LineAfter(cli.out, "phase error"));
  }
}

TEST(CpNoisePlot, TheVcoCurveIsItsClosedForm) {
  ScriptedSession s;
  ScriptNoise(s, "-100");
  s.Run();
  ASSERT_TRUE(s.display().graphics_mode());
  const GraphicsScreen& g = s.graphics();
  // The free-running VCO's -100 dBc/Hz at 100 kHz, -20 dB a decade, times |1/(1+G)|^2,
  // on the scale the page writes: 10 Hz to 500 kHz over 480 pixels (five decades, the
  // last cut short), 120 dB over 252 rows from the top label.
  const double top_db = std::stod(Cells(g, 3, 6, 4));
  const chargepump::Components c = *s.app().charge_pump->components;
  for (const double f : {300.0, 3e3, 30e3, 300e3}) {
    const double vco_db =
        -100 - 20 * std::log10(f / 100e3) - 20 * std::log10(std::abs(1.0 + LadderOpenLoop(c, f)));
    const int x = plot::PixelRound(80 + std::log10(f / 10) * 480 / 5);
    const int y = plot::PixelRound(35 + (top_db - vco_db) * 252 / 120);
    int lit = 0;
    for (int dy = -2; dy <= 2; ++dy) lit += g.GetPixel(x, y + dy) == 12;
    EXPECT_GT(lit, 0) << f;
  }
}

TEST(CpNoisePlot, NoneTurnsTheVcoOffAndPSavesThePictures) {
  ScriptedSession s;
  ScriptNoise(s, "NONE");
  s.script().Key('P');
  s.Run();
  ASSERT_TRUE(s.display().graphics_mode());
  const GraphicsScreen& g = s.graphics();
  for (int x = 81; x < 560; ++x)
    for (int y = 36; y < 287; ++y) ASSERT_NE(g.GetPixel(x, y), 12) << x << "," << y;
  const LokrResult cli = RunLokr(s.folder().string(), {"cp", "noise", "--vco", "none"});
  EXPECT_EQ(Trimmed(Cells(g, 24, 1, 32)), "Jitter " + LineAfter(cli.out, "jitter"));
  EXPECT_TRUE(std::filesystem::exists(s.folder() / "LOKR-noise.svg"));
  EXPECT_TRUE(std::filesystem::exists(s.folder() / "LOKR-noise.png"));
}

TEST(CpNoisePlot, ALeakingPumpsSpursAreTheCommandLines) {
  ScriptedSession s;
  s.script().Keys({key::kF4, 'N'});
  for (int i = 0; i < 5; ++i) s.script().Keys({key::kF1, key::kEnter});
  s.script().Key(key::kEnter);
  for (int i = 0; i < 4; ++i) s.script().Keys({key::kF1, key::kEnter});
  s.script().Type("1E-9").Keys({key::kEnter, key::kEnter, key::kEnter, key::kF7});
  for (int i = 0; i < 7; ++i) s.script().Keys({key::kF1, key::kEnter});
  s.Run();
  ASSERT_TRUE(s.display().graphics_mode());
  const LokrResult cli = RunLokr(s.folder().string(), {"cp", "noise", "--leakage", "1n"});
  // "  at 1e+06 Hz       -63.71 dBc", a line a multiple of fpfd.
  std::vector<std::string> dbc;
  std::istringstream in(cli.out);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("  at ", 0) == 0) {
      const size_t end = line.rfind(" dBc");
      dbc.push_back(line.substr(line.rfind(' ', end - 1) + 1, end - line.rfind(' ', end - 1) - 1));
    }
  ASSERT_EQ(dbc.size(), 3u) << cli.out;
  EXPECT_EQ(Trimmed(Cells(s.graphics(), 25, 1, 80)),
            "Spurs " + dbc[0] + ", " + dbc[1] + ", " + dbc[2] + " dBc at 1, 2, 3 fpfd");
}

TEST(CpNoiseEntry, ALevelBeyondTheTablesIsRefusedAndEscGoesBack) {
  ScriptedSession s;
  ScriptTestDesign(s);
  s.script()
      .Keys({key::kEnter, key::kF7})
      .Type("-2000")
      .Key(key::kEnter)
      .Then([](const Display& d) {
        EXPECT_EQ(d.text.Text(9, 34, 13), "Value Refused");
        EXPECT_NE(d.text.RowText(11).find("FOM: '-2000' must lie within +-1000 dBc/Hz"),
                  std::string::npos)
            << d.text.RowText(11);
      });
  s.script().Keys({key::kEnter, key::kEsc});
  s.Run();
  EXPECT_FALSE(s.display().graphics_mode());
  EXPECT_EQ(s.text().Text(17, 57, 15), " Select Option ");
  EXPECT_EQ(s.text().Text(24, 56, 17), " F7 Noise F8 Lock");
  EXPECT_EQ(s.text().Text(25, 57, 6), " Quit ");
}

TEST(CpNoiseEntry, EachPromptHasItsHelpPageAndKeptValuesShowAgain) {
  ScriptedSession s;
  ScriptNoise(s, "NONE");
  s.script().Key(key::kEnter).Key(key::kF7).Then([](const Display& d) {
    EXPECT_EQ(d.text.Text(7, 60, 4), "-223");  // kept from the first entry
  });
  s.script().Keys({key::kEnter, key::kEnter, key::kEnter}).Key('H').Then([](const Display& d) {
    EXPECT_EQ(d.text.Text(15, 16, 44), "The free-running VCO's phase noise in dBc/Hz");
  });
  s.script().Key(key::kEnter).Then([](const Display& d) {
    EXPECT_EQ(d.text.Text(10, 12, 31), "Enter VCO Phase Noise in dBc/Hz");
    EXPECT_EQ(d.text.Text(10, 60, 5), "none ");
  });
  s.Run();
}

TEST(CpLockPlot, TheFiguresAreTheCommandLinesForA10MHzJump) {
  ScriptedSession s;
  ScriptTestDesign(s);
  s.script().Keys({key::kEnter, key::kF5}).Text("loop");
  s.script().Key(key::kF8);
  for (int i = 0; i < 2; ++i) s.script().Keys({key::kF1, key::kEnter});
  s.script().Type("20").Key(key::kEnter).Then([](const Display& d) {
    EXPECT_NE(d.text.RowText(11).find("Duration: '20' must not exceed 10 s"), std::string::npos)
        << d.text.RowText(11);
  });
  s.script().Keys({key::kEnter, key::kF1, key::kEnter, 'P'});
  s.Run();
  ASSERT_TRUE(s.display().graphics_mode());
  const GraphicsScreen& g = s.graphics();
  const auto cli = CpSection(s.folder().string(), {"lock", "--jump", "10M"}, "Results");
  EXPECT_EQ(Trimmed(Cells(g, 24, 1, 32)), "Lock time " + cli.at("lock time"));
  EXPECT_EQ(Trimmed(Cells(g, 24, 33, 20)), "Cycle slips " + cli.at("cycle slips"));
  EXPECT_EQ(Trimmed(Cells(g, 24, 53, 28)), "Overshoot " + cli.at("overshoot"));
  EXPECT_EQ(Trimmed(Cells(g, 25, 1, 80)), "Phase offset " + cli.at("phase offset"));
  EXPECT_TRUE(std::filesystem::exists(s.folder() / "LOOP-lock.svg"));
  EXPECT_TRUE(std::filesystem::exists(s.folder() / "LOOP-lock.png"));
}

// A long run is simulated while the input is still read: the input ending mid-run ends the
// program at once, before the picture is drawn (run to its end, 9 s of a 1 MHz loop would
// take a second and leave the lock page on the screen).
TEST(CpLockPlot, TheInputEndingDuringALongRunEndsTheProgram) {
  ScriptedSession s;
  ScriptTestDesign(s);
  s.script().Keys({key::kEnter, key::kF8});
  for (int i = 0; i < 2; ++i) s.script().Keys({key::kF1, key::kEnter});
  s.script().Type("9").Key(key::kEnter);
  s.Run();
  EXPECT_FALSE(s.display().graphics_mode());
}

// Tab on the Bode plot shows the lock picture of F8's test jump before F8 was asked, the
// same texts as F8's run; Tab goes back to the plot, whose Enter reaches the results page.
TEST(CpLockPlot, TabOnTheBodePlotShowsTheTestJumpsLockAndComesBack) {
  ScriptedSession s;
  ScriptTestDesign(s);
  s.script().Keys({key::kEnter, key::kF4, key::kTab});
  std::string lock_time;
  s.script().Then([&](const Display& d) {
    ASSERT_TRUE(d.graphics_mode());
    lock_time = Trimmed(Cells(d.graphics, 24, 1, 32));
  });
  s.script().Key(key::kTab).Then([](const Display& d) {
    ASSERT_TRUE(d.graphics_mode());
    EXPECT_EQ(Trimmed(Cells(d.graphics, 23, 55, 16)), "<CR> FOR RESULTS");
  });
  s.script().Key(key::kEnter).Then([](const Display& d) { EXPECT_FALSE(d.graphics_mode()); });
  s.Run();
  const auto cli = CpSection(s.folder().string(), {"lock", "--jump", "10M"}, "Results");
  EXPECT_EQ(lock_time, "Lock time " + cli.at("lock time"));
}

}  // namespace
}  // namespace lokr::testing
