// The noise-source entry through the whole program: test values, kept values, Esc, the
// help pages, and table files named in a field.

#include <gtest/gtest.h>

#include "noise_screens/noise_screen_fixtures.h"
#include "plots/phase_noise_plot.h"
#include "screens/noise_sources.h"

namespace lokr::testing {
namespace {

using noise::NoiseSettings;

NoiseSettings TestValueSettings() {
  NoiseSettings n;
  n.vco_dbc_hz = -100;
  n.vco_offset_hz = 10000;
  n.reference_dbc_hz = -150;
  n.pd_floor_dbc_hz = -160;
  n.en_nv_rt_hz = 10;
  n.in_pa_rt_hz = 1;
  n.temperature_k = 300;
  return n;
}

TEST(PhaseNoiseEntry, TestValuesFillEveryFieldAndAreKeptForTheDesign) {
  ScriptedSession s;
  ScriptSampleDesignToResults(s);
  s.script().Key(key::kF7).Then([](const Display& d) {
    EXPECT_EQ(d.text.Text(5, 29, 21), " INPUT NOISE SOURCES ");
    EXPECT_EQ(d.text.Text(8, 12, 31), "Enter VCO Phase Noise in dBc/Hz");
    EXPECT_EQ(d.text.Text(8, 60, 14), std::string(14, ' '));  // nothing typed yet
  });
  // Enter on an empty field beeps and asks again.
  s.script().Key(key::kEnter).Then([&](const Display&) { EXPECT_EQ(s.script().beeps(), 1); });
  s.script().Key(key::kF1).Then(
      [](const Display& d) { EXPECT_EQ(d.text.Text(8, 60, 5), "-100 "); });
  s.script().Key(key::kEnter);
  for (int field = 2; field <= 7; ++field) Script(s, kSample);
  s.script().Then([&](const Display& d) {
    EXPECT_TRUE(d.graphics_mode());
    EXPECT_EQ(s.app().noise, TestValueSettings());
  });
  // Back on the entry, every field shows the value kept; Enter takes each again.
  s.script().Key(key::kEnter).Key(key::kF7).Then([](const Display& d) {
    const struct {
      int row;
      const char* shown;
    } fields[] = {{8, "-100"}, {9, "10000"}, {10, "-150"}, {11, "-160"},
                  {12, "10"},  {13, "1"},    {14, "300"}};
    for (const auto& f : fields)
      EXPECT_EQ(d.text.Text(f.row, 60, 14), (f.shown + std::string(14, ' ')).substr(0, 14));
  });
  for (int field = 1; field <= 7; ++field) s.script().Key(key::kEnter);
  s.script().Then([&](const Display& d) {
    EXPECT_TRUE(d.graphics_mode());
    EXPECT_EQ(s.app().noise, TestValueSettings());
  });
  s.Run();
  EXPECT_TRUE(s.script().finished());
}

TEST(PhaseNoiseEntry, TypedNumbersFollowTheLineEditorAndEscKeepsTheOldValues) {
  ScriptedSession s;
  ScriptSampleDesignToResults(s);
  s.script().Then([&](const Display&) { s.app().noise = TestValueSettings(); });
  s.script().Key(key::kF7);
  // "-9" then Backspace clears it; "-1e4" is beyond 1000 dB and refused at Enter with a
  // beep; "-95.5" is taken.
  for (int k : Chars("-9")) s.script().Key(k);
  s.script().Key(key::kBackspace).Then([](const Display& d) {
    EXPECT_EQ(d.text.Text(8, 60, 14), std::string(14, ' '));
  });
  for (int k : Chars("-1e4")) s.script().Key(k);
  s.script().Key(key::kEnter).Then([&](const Display& d) {
    EXPECT_EQ(s.script().beeps(), 1);
    EXPECT_EQ(d.text.Text(8, 60, 14), std::string(14, ' '));
  });
  s.script().Text("-95.5").Text("2e3").Then([](const Display& d) {
    EXPECT_EQ(d.text.Text(8, 60, 6), "-95.5 ");
    EXPECT_EQ(d.text.Text(9, 60, 4), "2E3 ");
  });
  // The help pages open over the entry and leave it as it was.
  std::vector<std::string> before;
  s.script().Then([&](const Display& d) {
    for (int r = 1; r <= kTextRows; ++r) before.push_back(d.text.RowText(r));
  });
  s.script().Key('h').Then(
      [](const Display& d) { EXPECT_EQ(d.text.Text(5, 35, 15), " NOISE SOURCES "); });
  s.script().Key(key::kPgDn).Then([](const Display& d) {
    EXPECT_EQ(d.text.Text(5, 32, 23), " NOISE FILE AND LIMITS ");
    EXPECT_NE(d.text.RowText(13).find("offsets near FR/2"), std::string::npos);
  });
  s.script().Key(key::kEnter).Then([&](const Display& d) {
    for (int r = 1; r <= kTextRows; ++r) EXPECT_EQ(d.text.RowText(r), before[r - 1]) << r;
  });
  // Esc leaves for the results page; nothing typed on this visit is kept.
  s.script().Key(key::kEsc).Then([&](const Display& d) {
    EXPECT_EQ(d.text.Text(17, 57, 15), " Select Option ");
    EXPECT_EQ(s.app().noise, TestValueSettings());
  });
  // Typed through to the end, the new values are the design's.
  s.script().Key(key::kF7).Text("-95.5").Text("2e3");
  for (int field = 3; field <= 7; ++field) s.script().Key(key::kEnter);
  s.script().Then([&](const Display&) {
    NoiseSettings want = TestValueSettings();
    want.vco_dbc_hz = -95.5;
    want.vco_offset_hz = 2000;
    EXPECT_EQ(s.app().noise, want);
  });
  s.Run();
  EXPECT_TRUE(s.script().finished());
}

constexpr const char* kVcoTable =
    "# offset, dBc/Hz of the free-running VCO\n"
    "100, -60\n"
    "1000\t-85\n"
    "100000 -125   # the far end\n";

TEST(PhaseNoiseEntry, ATableFileNamedInTheVcoFieldShapesTheVcoCurve) {
  ScriptedSession s;
  s.WriteFile("VCO.TXT", kVcoTable);
  ScriptSampleDesignToResults(s);
  s.script().Key(key::kF7).Key(key::kF2).Then(
      [](const Display& d) { EXPECT_EQ(d.text.Text(21, 12, 17), "Table File Name: "); });
  s.script().Text("vco.txt").Then([](const Display& d) {
    EXPECT_EQ(d.text.Text(8, 60, 8), "vco.txt ");
    EXPECT_EQ(d.text.Text(21, 12, 17), std::string(17, ' '));
  });
  // The table brings its own offsets: the next field asked is the reference.
  s.script().Key(key::kEnter);
  for (int field = 3; field <= 7; ++field) Script(s, kSample);
  s.script().Then([&](const Display& d) {
    ASSERT_TRUE(d.graphics_mode());
    const NoiseSettings& n = s.app().noise;
    EXPECT_EQ(n.vco_table, "vco.txt");
    EXPECT_FALSE(n.vco_dbc_hz.has_value());
    EXPECT_FALSE(n.vco_offset_hz.has_value());
    EXPECT_EQ(n.reference_dbc_hz, -150);
    ScriptedSession fresh;
    fresh.app().ds = s.app().ds;
    fresh.app().noise = n;
    fresh.WriteFile("VCO.TXT", kVcoTable);
    const NoisePlot p = DrawPhaseNoisePlot(fresh.app(), PhaseNoiseInputsFor(fresh.app()));
    // Far outside the loop the VCO share is the table's level: 20 kHz lies on the
    // segment from -85 dBc/Hz at 1 kHz to -125 at 100 kHz.
    const noise::NoisePoint& far = PointNear(p.result, 20e3);
    EXPECT_NEAR(p.result.ShareDbcHz(far, "vco"), -85 - 40 * std::log10(far.offset_hz / 1e3) / 2,
                0.5);
    EXPECT_EQ(d.graphics.GetPixel(static_cast<int>(std::nearbyint(p.scale.X(100))),
                                  static_cast<int>(std::nearbyint(p.scale.Y(
                                      p.result.ShareDbcHz(PointNear(p.result, 100), "vco"))))),
              kNoiseVcoColour);
  });
  s.Run();
  EXPECT_TRUE(s.script().finished());
}

TEST(PhaseNoiseEntry, ARefusedTableIsToldAndTheFieldTakesAnother) {
  ScriptedSession s;
  s.WriteFile("BAD.TXT", "100 -60\n50 -70\n");
  s.WriteFile("REF.TXT", "10 -140\n");
  ScriptSampleDesignToResults(s);
  s.script().Key(key::kF7);
  Script(s, kSample);
  Script(s, kSample);
  const struct {
    const char* name;
    const char* message;
  } refused[] = {
      {"bad.txt", "bad.txt:2: the offsets must increase strictly"},
      {"none.txt", "Error # 53 File not Found: none.txt"},
      {"../REF.TXT", "Error # 52 No Name Specified: ../REF.TXT"},
  };
  int beeps = 0;
  for (const auto& r : refused) {
    s.script().Key(key::kF2).Text(r.name).Then([&, r](const Display& d) {
      const std::string message = r.message;
      EXPECT_EQ(d.text.Text(22, 3, static_cast<int>(message.size())), message);
      EXPECT_EQ(s.script().beeps(), ++beeps);
      EXPECT_EQ(d.text.Text(10, 60, 14), std::string(14, ' '));  // the field as it was
    });
  }
  s.script().Key(key::kF2).Text("ref.txt").Key(key::kEnter).Then([](const Display& d) {
    EXPECT_EQ(d.text.Text(22, 3, 10), std::string(10, ' '));
  });
  for (int field = 4; field <= 7; ++field) Script(s, kSample);
  s.script().Then([&](const Display& d) {
    EXPECT_TRUE(d.graphics_mode());
    EXPECT_EQ(s.app().noise.reference_table, "ref.txt");
    // A one-row reference table is flat.
    const noise::PhaseNoiseInputs in = PhaseNoiseInputsFor(s.app());
    EXPECT_EQ(in.sources.reference->DbcHzAt(1e4), -140);
  });
  s.Run();
  EXPECT_TRUE(s.script().finished());
}

}  // namespace
}  // namespace lokr::testing
