// The noise sources kept beside the design file, through the whole program: saved with
// the design, read back when it is loaded, absent or refused.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "files/design_file.h"
#include "noise_screens/noise_screen_fixtures.h"
#include "results/results_fixtures.h"
#include "screens/screens.h"

namespace lokr::testing {
namespace {

using noise::NoiseSettings;

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

constexpr const char* kSavedSources =
    "vco_dbc_hz = -100\r\n"
    "vco_offset_hz = 10000\r\n"
    "reference_dbc_hz = -150\r\n"
    "pd_floor_dbc_hz = -160\r\n"
    "en_nv_rt_hz = 10\r\n"
    "in_pa_rt_hz = 1\r\n"
    "temperature_k = 300\r\n"
    "band_from_hz = 20\r\n"
    "band_to_hz = 25000\r\n";

TEST(PhaseNoiseFile, SavedWithTheDesignAndReadBackWhenItIsLoaded) {
  std::string design_file;
  NoiseSettings typed;
  {
    ScriptedSession s;
    ScriptSampleDesignToResults(s);
    ScriptTestSources(s);
    s.script()
        .Key(key::kRight)
        .Key(key::kEnter)
        .Key(key::kF5)
        .Text("noisy")
        .Then([&](const Display&) { typed = s.app().noise; });
    s.script().Key('q');
    s.Run();
    ASSERT_TRUE(s.script().finished());
    EXPECT_EQ(ReadBytes(s.folder() / "NOISY.LKN"), kSavedSources);
    design_file = ReadBytes(s.folder() / "NOISY.LKR");
    // The design file keeps its thirteen numbers.
    EXPECT_EQ(design_file, DesignFileText(DesignFileValues(s.app().ds)));
  }
  ASSERT_EQ(typed.band_from_hz, 20);

  ScriptedSession s;
  s.WriteFile("NOISY.LKR", design_file);
  s.WriteFile("NOISY.LKN", kSavedSources);
  s.script().Key(key::kF2).Key('S').Text("noisy").Key(key::kEnter);  // the plot's Enter
  s.script().Then([&](const Display&) { EXPECT_EQ(s.app().noise, typed); });
  s.script().Key(key::kF7).Then([](const Display& d) {
    EXPECT_EQ(d.text.Text(8, 60, 5), "-100 ");
    EXPECT_EQ(d.text.Text(14, 60, 4), "300 ");
  });
  for (int field = 1; field <= 7; ++field) s.script().Key(key::kEnter);
  s.script().Then([&](const Display& d) {
    ASSERT_TRUE(d.graphics_mode());
    EXPECT_EQ(Cells(d.graphics, 13, 72, 8), " 20.0 HZ");
    EXPECT_EQ(s.app().noise, typed);
  });
  s.Run();
  EXPECT_TRUE(s.script().finished());
}

TEST(PhaseNoiseFile, ADesignLoadedWithoutOneHasNoSources) {
  ScriptedSession s;
  s.app().noise.temperature_k = 77;
  s.WriteFile("PLAIN.LKR", DesignFileText(DesignFileValues(SampleValueDesign())));
  s.script().Text("plain");
  EXPECT_EQ(RunLoadDesign(s.app()), ScreenId::kBodePlot);
  EXPECT_EQ(s.app().noise, NoiseSettings{});
}

TEST(PhaseNoiseFile, AMalformedOneIsRefusedWithError2AndChangesNothing) {
  ScriptedSession s;
  s.app().ds = WorkedExampleDesign();
  s.app().noise.temperature_k = 77;
  s.WriteFile("ODD.LKR", DesignFileText(DesignFileValues(SampleValueDesign())));
  s.WriteFile("odd.lkn", "vco_dbc_hz = loud\r\n");
  s.script()
      .Text("odd")
      .Then([](const Display& d) {
        EXPECT_EQ(d.text.Text(10, 33, 11), "Error #  2 ");
        EXPECT_EQ(d.text.Text(12, 22, 36), "Incorrect Data Entry or Missing Data");
      })
      .Key(key::kEnter)
      .Then([](const Display& d) { EXPECT_TRUE(d.graphics_mode()) << "the title screen"; });
  RunChainFrom(s.app(), ScreenId::kLoadDesign);
  EXPECT_TRUE(s.script().finished());
  EXPECT_EQ(s.app().ds.R1, WorkedExampleDesign().R1);
  EXPECT_EQ(s.app().ds.KV, WorkedExampleDesign().KV);
  EXPECT_FALSE(s.app().ds.WarningsAcknowledged);
  NoiseSettings kept;
  kept.temperature_k = 77;
  EXPECT_EQ(s.app().noise, kept);
}

}  // namespace
}  // namespace lokr::testing
