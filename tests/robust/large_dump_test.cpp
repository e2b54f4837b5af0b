// Screen dumps of the largest allowed size: they are built and previewed in the time a
// picture of 640x350 needs, not in time proportional to the 64 MiB stream, because the
// program reads no key while it dumps. Inputs found by the fuzzers are kept in cases/.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "dump/screen_dump.h"
#include "platform/key_code.h"
#include "printout/dump_stream.h"
#include "screens/screens.h"
#include "support/scripted_session.h"

namespace lokr {
namespace {

std::string Case(const std::string& name) {
  std::ifstream in(std::string(LOKR_SOURCE_DIR) + "/tests/robust/cases/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The screen-dump fuzzer's input: ten 16-bit settings, the scales in 64ths.
DisplayConfig DumpFuzzConfig(const std::string& bytes) {
  int16_t v[10] = {};
  std::memcpy(v, bytes.data(), std::min(sizeof v, bytes.size()));
  DisplayConfig c;
  c.DumpPrinterType = v[0] % 8;
  c.DumpPort = v[1] % 6;
  c.DumpDensity = v[2] % 12;
  c.DumpScaleX = static_cast<float>(v[3]) / 64;
  c.DumpScaleY = static_cast<float>(v[4]) / 64;
  c.DumpInvert = v[5];
  c.DumpRotate = v[6] % 3;
  c.FormFeedSetting = v[7] % 3;
  c.DumpMaxX = v[8];
  c.DumpMaxY = v[9];
  return c;
}

GraphicsScreen Picture() {
  GraphicsScreen g;
  g.DrawText(2, 13, 11, 0, "LOKR Version 2.00");
  g.Line(0, 0, 639, 349, 15);
  return g;
}

// A raster dump of almost 64 MiB whose rows mostly lie far below the picture: once took
// tens of seconds, every dot read afresh.
TEST(LargeDump, RasterRowsBelowThePictureAreBlank) {
  const DisplayConfig cfg =
      DumpFuzzConfig(Case("screen_dump_fuzz/raster_rows_far_below_the_picture"));
  const auto bytes = BuildDumpStream(cfg, Picture());
  ASSERT_EQ(bytes.size(), DumpStreamSize(cfg));
  ASSERT_GT(bytes.size(), uint64_t{32} << 20);
  // Inverted: the last row, far off the screen, prints every dot.
  const std::string tail = "\xff\xff\xff\xff\x1b*rB";
  EXPECT_EQ(std::string(bytes.end() - static_cast<long>(tail.size()), bytes.end()), tail);
}

// Printer rows that read the same screen row repeat it exactly; the rows a 20-fold
// enlargement makes of one screen row are equal, and those of the drawn diagonal differ.
TEST(LargeDump, EnlargedRowsRepeatTheirScreenRow) {
  DisplayConfig cfg;
  cfg.DumpPrinterType = 3;
  cfg.DumpDensity = 3;
  cfg.DumpScaleX = 20;
  cfg.DumpScaleY = 20;
  cfg.FormFeedSetting = 1;
  const auto bytes = BuildDumpStream(cfg, Picture());
  ASSERT_EQ(bytes.size(), DumpStreamSize(cfg));
  const std::string header = "\x1b*b1600W";
  const size_t start = std::strlen("\x1b*t300R\x1b*r0A");
  const size_t row = header.size() + 1600;
  const auto row_at = [&](size_t r) {
    return std::string(bytes.begin() + static_cast<long>(start + r * row),
                       bytes.begin() + static_cast<long>(start + (r + 1) * row));
  };
  EXPECT_EQ(row_at(0).substr(0, header.size()), header);
  EXPECT_EQ(row_at(100 * 20), row_at(100 * 20 + 19));
  EXPECT_NE(row_at(100 * 20), row_at(101 * 20));
}

// The preview of a stream of megabytes shows what the whole stream leaves on the screen:
// the last rows, and in each cell the last character written there.
TEST(LargeDump, PreviewOfMegabytesShowsItsEnd) {
  ScriptedSession s;
  Console& con = s.app().con;
  con.SetGraphicsMode();
  con.SetColour(15, 0);
  con.MoveCursor(1, 1);
  std::string stream;
  for (int i = 0; i < 200000; ++i) stream += "row " + std::to_string(i) + "\r\n";
  for (int i = 0; i < 200000; ++i) stream += "\rover" + std::to_string(i % 10);
  stream += "\a";
  WriteDumpPreview(con, std::span(reinterpret_cast<const uint8_t*>(stream.data()), stream.size()));
  const auto cells = [&](int r, int n) {
    std::string t;
    for (int c = 1; c <= n; ++c) t += static_cast<char>(con.graphics().Overlay(r, c).ch);
    return t;
  };
  EXPECT_EQ(cells(24, 10), "row 199999");
  EXPECT_EQ(cells(1, 10), "row 199976");
  EXPECT_EQ(cells(25, 5), "over9");
  EXPECT_EQ(con.cursor_row(), 25);
  EXPECT_EQ(con.cursor_column(), 6);
  EXPECT_EQ(s.script().beeps(), 1);
}

// The whole program with a DISPLAY.CFG that previews a 20-fold raster dump (11 MB) on
// the screen: the Bode plot's dump key returns to the plot, whose Enter shows the results.
TEST(LargeDump, PreviewFromTheBodePlotReturnsToThePlot) {
  ScriptedSession s(false);
  s.WriteFile("DISPLAY.CFG", "3\r\n2\r\n3\r\n20\r\n20\r\n0\r\n0\r\n0\r\n639\r\n349\r\n");
  s.WriteFile("LOKR.CFG", "0\r\n8\r\n0\r\n");
  s.WriteFile("SAMPLE.LKR",
              "12000\r\n3.9E-07\r\n1000\r\n6.4E-08\r\n.2\r\n100000\r\n5000000\r\n50000\r\n100\r\n"
              "1000000\r\n1500\r\n1\r\n1\r\n");
  bool previewed = false;
  s.script().Key(key::kF2).Text("SSAMPLE").Key(key::kShiftF1).Then([&](const Display& d) {
    previewed = d.graphics_mode() && d.graphics.Overlay(25, 1).set;
  });
  s.script().Key(key::kEnter).Then([](const Display& d) {
    EXPECT_FALSE(d.graphics_mode());
    EXPECT_NE(d.text.RowText(17).find("Select Option"), std::string::npos);
  });
  s.Run();
  EXPECT_TRUE(previewed);
  EXPECT_TRUE(s.script().finished());
}

}  // namespace
}  // namespace lokr
