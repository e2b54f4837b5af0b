#include <gtest/gtest.h>

#include <fstream>

#include "core/failure.h"
#include "files/config_files.h"
#include "support/scripted_session.h"
#include "text/number_reader.h"

namespace lokr {
namespace {

int FailureNumber(const std::function<void()>& f) {
  try {
    f();
  } catch (const Failure& e) {
    return e.number();
  }
  return 0;
}

TEST(NumberReader, ReadsTypedText) {
  const std::pair<const char*, double> cases[] = {
      {"12", 12}, {"1E3", 1000}, {"1E-3", 0.001}, {".5", 0.5}, {"1.2.3", 1.2},
      {"5-", 5},  {"5=3", 5},    {"-5", -5},      {"E5", 0},   {"=", 0},
      {"", 0},    {"+5", 0},     {"1e3", 1},  // typed text is upper-cased by the editor; a
                                              // lower-case e stops it
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(ParseNumberText(text, false), value) << text;
}

TEST(NumberReader, ReadsFileSyntax) {
  const std::pair<const char*, double> cases[] = {
      {"5E+07", 5e7}, {"5e7", 5e7},        {"1D3", 1000}, {"1d-3", 0.001}, {"+2", 2},
      {"-.2", -0.2},  {"3.9E-07", 3.9e-7}, {"1E-400", 0}, {"0001", 1},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(ParseNumberText(text, true), value) << text;
  EXPECT_EQ(FailureNumber([] { ParseNumberText("1E400", true); }), 6);
  EXPECT_EQ(FailureNumber([] { ParseNumberText("1E99999999999999999999", true); }), 6);
  EXPECT_EQ(ParseNumberText(std::string(500, '0') + "7", true), 7);
}

TEST(NumberReader, SplitsFileNumbers) {
  EXPECT_EQ(ReadFileNumbers("0, 8, 0", 3), (std::vector<float>{0, 8, 0}));
  EXPECT_EQ(ReadFileNumbers("1\r\n2\n3\r4\t5", 5), (std::vector<float>{1, 2, 3, 4, 5}));
  EXPECT_EQ(ReadFileNumbers("  7\r\n\x1a"
                            "8\r\n",
                            1),
            (std::vector<float>{7}));
  EXPECT_EQ(FailureNumber([] {
              ReadFileNumbers(
                  "1\r\n\x1a"
                  "2\r\n",
                  2);
            }),
            62);
  EXPECT_EQ(FailureNumber([] { ReadFileNumbers("1, 2", 3); }), 62);
  EXPECT_EQ(FailureNumber([] { ReadFileNumbers("1E39", 1); }), 6);
  EXPECT_EQ(ReadFileNumbers("abc\r\n2", 2), (std::vector<float>{0, 2}));
}

TEST(ConfigFiles, RoundsIntegerSettingsToEven) {
  ScriptedSession s;
  s.WriteFile("DISPLAY.CFG", "0\r\n0\r\n1\r\n1\r\n1\r\n0\r\n0\r\n0\r\n639\r\n349\r\n");
  DisplayConfig c;
  ReadDisplayConfig(s.folder(), c);
  EXPECT_EQ(c.DumpPrinterType, 0);
  EXPECT_EQ(c.DumpDensity, 1);
  EXPECT_EQ(c.DumpMaxY, 349);
  s.WriteFile("DISPLAY.CFG", "2.5, 3.5, -2.5, 0.5, 2, 1.5, 1, 1, 100, 50");
  ReadDisplayConfig(s.folder(), c);
  EXPECT_EQ(c.DumpPrinterType, 2);
  EXPECT_EQ(c.DumpPort, 4);
  EXPECT_EQ(c.DumpDensity, -2);
  EXPECT_EQ(c.DumpScaleX, 0.5f);
  EXPECT_EQ(c.DumpInvert, 2);
}

TEST(ConfigFiles, FailuresLeaveTheSettingsAlone) {
  ScriptedSession s(false);
  PlotConfig p{3, 4, 1};
  EXPECT_EQ(FailureNumber([&] { ReadPlotConfig(s.folder(), p); }), 53);
  s.WriteFile("LOKR.CFG", "1\r\n2\r\n");
  EXPECT_EQ(FailureNumber([&] { ReadPlotConfig(s.folder(), p); }), 62);
  EXPECT_EQ(p.PlotBackground, 3);
  std::filesystem::create_directory(s.folder() / "DISPLAY.CFG");
  DisplayConfig d;
  EXPECT_EQ(FailureNumber([&] { ReadDisplayConfig(s.folder(), d); }), 75);
}

TEST(ConfigFiles, ColoursAndClosedLoopSetting) {
  EXPECT_EQ(ConfigColour(7.6f), 8);
  EXPECT_EQ(FailureNumber([] { ConfigColour(16); }), 5);
  EXPECT_EQ(FailureNumber([] { ConfigColour(-1); }), 5);
  EXPECT_EQ(ClosedLoopFactorSetting(PlotConfig{0, 8, 1}), 1);
  EXPECT_EQ(ClosedLoopFactorSetting(PlotConfig{0, 8, 2}), 0);
}

}  // namespace
}  // namespace lokr
