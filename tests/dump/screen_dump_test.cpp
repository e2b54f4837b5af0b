#include "dump/screen_dump.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dump_decoder.h"
#include "printout/dump_stream.h"
#include "screens/screen_failure.h"
#include "support/scripted_session.h"

namespace lokr {
namespace {

using testing::DecodedDump;
using testing::DecodeDump;
using testing::DumpFormat;

// A picture with every colour, about half of the pixels 0, over the whole screen.
void PaintNoise(GraphicsScreen& g, uint32_t seed = 12345) {
  for (int y = 0; y < kGraphicsHeight; ++y)
    for (int x = 0; x < kGraphicsWidth; ++x) {
      seed = seed * 1103515245u + 12345u;
      const int v = static_cast<int>((seed >> 16) & 31);
      g.SetPixel(x, y, v < 16 ? 0 : v - 16);
    }
}

DisplayConfig Config(int type, int density, float sx, float sy, int invert, int rotate, int max_x,
                     int max_y) {
  DisplayConfig c;
  c.DumpPrinterType = type;
  c.DumpPort = 0;
  c.DumpDensity = density;
  c.DumpScaleX = sx;
  c.DumpScaleY = sy;
  c.DumpInvert = invert;
  c.DumpRotate = rotate;
  c.FormFeedSetting = 0;
  c.DumpMaxX = max_x;
  c.DumpMaxY = max_y;
  return c;
}

DumpFormat FormatOf(const DisplayConfig& c) {
  switch (c.DumpPrinterType) {
    case 1:
      return c.DumpDensity >= 4 && c.DumpDensity <= 8 ? DumpFormat::kTwentyFourPin
                                                      : DumpFormat::kEightPin;
    case 2:
      return DumpFormat::kSixDotSteps;
    case 3:
    case 4:
      return DumpFormat::kRaster;
    case 5:
      return DumpFormat::kEightPin;
    default:
      return DumpFormat::kEightPinEsc2;
  }
}

// The dot a printer should print at (row, column), worked out from the screen directly.
// The scales used here (0.5, 1, 2) step through the screen exactly.
bool ExpectedDot(const GraphicsScreen& g, const DisplayConfig& c, int row, int column) {
  const bool type0 = c.DumpPrinterType == 0;
  const bool turned = !type0 && c.DumpRotate == 1;
  const bool invert = !type0 && c.DumpInvert != 0;
  const int sc = static_cast<int>(std::floor(column / c.DumpScaleX));
  const int sr = static_cast<int>(std::floor(row / c.DumpScaleY));
  const bool raster = FormatOf(c) == DumpFormat::kRaster;
  int value;
  if (!turned)
    value = g.GetPixel(sc, sr);
  else if (!raster && c.DumpMaxX - sr < 0)
    value = 0;  // the dot-matrix types read nothing left of the screen
  else
    value = g.GetPixel(c.DumpMaxX - sr, sc);
  return (value > 0) != invert;
}

int BandHeight(DumpFormat f) {
  switch (f) {
    case DumpFormat::kEightPin:
    case DumpFormat::kEightPinEsc2:
      return 8;
    case DumpFormat::kTwentyFourPin:
    case DumpFormat::kSixDotSteps:
      return 24;
    case DumpFormat::kRaster:
      return 1;
  }
  return 1;
}

std::string Describe(const DisplayConfig& c) {
  return "type " + std::to_string(c.DumpPrinterType) + " density " + std::to_string(c.DumpDensity) +
         " scale " + std::to_string(c.DumpScaleX) + "x" + std::to_string(c.DumpScaleY) +
         " invert " + std::to_string(c.DumpInvert) + " rotate " + std::to_string(c.DumpRotate) +
         " extent " + std::to_string(c.DumpMaxX) + "x" + std::to_string(c.DumpMaxY);
}

// Decodes the stream and compares every dot with the screen.
void ExpectDumpShowsScreen(const GraphicsScreen& g, const DisplayConfig& c) {
  SCOPED_TRACE(Describe(c));
  const std::vector<uint8_t> stream = BuildDumpStream(c, g);
  EXPECT_EQ(stream.size(), DumpStreamSize(c));
  const DumpFormat format = FormatOf(c);
  const DecodedDump d = DecodeDump(format, stream);
  ASSERT_EQ(d.error, "");
  EXPECT_TRUE(d.form_feed);
  EXPECT_EQ(d.dots.conflicts(), 0);

  const bool turned = c.DumpPrinterType != 0 && c.DumpRotate == 1;
  const int across = turned ? c.DumpMaxY : c.DumpMaxX, down = turned ? c.DumpMaxX : c.DumpMaxY;
  const int n = static_cast<int>((across + 1) * c.DumpScaleX);
  const int r = static_cast<int>((down + 1) * c.DumpScaleY);
  const int height = BandHeight(format);
  const int units = format == DumpFormat::kRaster ? r : (r + height - 1) / height;
  ASSERT_EQ(static_cast<int>(d.band_columns.size()), units);
  for (int cols : d.band_columns) EXPECT_EQ(cols, format == DumpFormat::kRaster ? (n + 7) / 8 : n);

  // Every dot the stream carries, including the rows that pad the last band and the
  // columns that fill the last byte of a raster row.
  int wrong = 0;
  for (int row = 0; row < d.dots.rows(); ++row) {
    if (format != DumpFormat::kRaster) {
      ASSERT_EQ(d.dots.columns(row), n) << "row " << row;
    }
    for (int col = 0; col < d.dots.columns(row); ++col) {
      const int dot = d.dots.At(row, col);
      ASSERT_GE(dot, 0) << "dot " << row << "," << col << " never set";
      if ((dot == 1) != ExpectedDot(g, c, row, col) && ++wrong <= 5)
        ADD_FAILURE() << "dot at row " << row << ", column " << col;
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_GE(d.dots.rows(), r);
}

struct TypeDensity {
  int type, density;
};
constexpr TypeDensity kProtocols[] = {
    {0, 0}, {1, 2}, {1, 6}, {2, 0}, {3, 1}, {4, 0}, {5, 3},
};

TEST(DumpDecode, EveryProtocolShowsTheScreenAtEachScaleInvertedAndTurned) {
  GraphicsScreen g;
  PaintNoise(g);
  const struct { float sx, sy; } kScales[] = {{1, 1}, {2, 2}, {2, 1}, {0.5f, 2}};
  for (const TypeDensity& p : kProtocols)
    for (const auto& s : kScales)
      for (int invert : {0, 1})
        for (int rotate : {0, 1})
          ExpectDumpShowsScreen(g, Config(p.type, p.density, s.sx, s.sy, invert, rotate, 37, 21));
}

TEST(DumpDecode, FullScreenReadsNothingOffTheScreen) {
  GraphicsScreen g;
  PaintNoise(g, 777);
  for (const TypeDensity& p : kProtocols)
    for (int invert : {0, 1})
      for (int rotate : {0, 1})
        ExpectDumpShowsScreen(g, Config(p.type, p.density, 1, 1, invert, rotate, 639, 349));
}

TEST(DumpDecode, TurnedPutsTheRightEdgeOnTop) {
  // One lit pixel in the rightmost screen column, top row: turned, it is the first dot of
  // the first printer row.
  GraphicsScreen g;
  g.SetPixel(639, 0, 4);
  for (int type : {5, 3}) {
    const auto stream = BuildDumpStream(Config(type, 0, 1, 1, 0, 1, 639, 349), g);
    const DecodedDump d =
        DecodeDump(type == 5 ? DumpFormat::kEightPin : DumpFormat::kRaster, stream);
    ASSERT_EQ(d.error, "");
    EXPECT_EQ(d.dots.At(0, 0), 1) << "type " << type;
    EXPECT_EQ(d.dots.At(0, 1), 0);
    EXPECT_EQ(d.dots.At(1, 0), 0);
  }
}

std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

TEST(DumpBytes, EightPinFullScreenDensity1) {
  GraphicsScreen g;
  PaintNoise(g);
  const auto b = BuildDumpStream(Config(5, 1, 1, 1, 0, 0, 639, 349), g);
  ASSERT_EQ(b.size(), 3u + 44 * (4 + 640 + 2) + 2 + 3 + 1);
  EXPECT_EQ(std::vector<uint8_t>(b.begin(), b.begin() + 3), (std::vector<uint8_t>{27, 65, 8}));
  for (int band = 0; band < 44; ++band) {
    const size_t at = 3 + static_cast<size_t>(band) * 646;
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + at, b.begin() + at + 4),
              (std::vector<uint8_t>{27, 76, 128, 2}))
        << "band " << band;
    EXPECT_EQ(b[at + 644], 13);
    EXPECT_EQ(b[at + 645], 10);
  }
  // The last band holds rows 344..351; the two below the screen print nothing.
  const size_t last = 3 + 43 * 646 + 4;
  for (int c = 0; c < 640; ++c) EXPECT_EQ(b[last + c] & 0x03, 0);
  EXPECT_EQ(std::vector<uint8_t>(b.end() - 6, b.end()),
            (std::vector<uint8_t>{13, 10, 27, 65, 12, 12}));
}

TEST(DumpBytes, RasterFullScreenAt300Dpi) {
  GraphicsScreen g;
  const auto b = BuildDumpStream(Config(3, 3, 1, 1, 0, 0, 639, 349), g);
  std::string expected = "\x1b*t300R\x1b*r0A";
  for (int r = 0; r < 350; ++r) expected += "\x1b*b80W" + std::string(80, '\0');
  expected += "\x1b*rB\x0c";
  EXPECT_EQ(b, Bytes(expected));
}

TEST(DumpBytes, StartAndEndOfEachProtocol) {
  GraphicsScreen g;
  const struct {
    int type, density;
    std::string start, end;
  } kCases[] = {
      {0, 0, "\x1b\x41\x08\x1b\x32\x1bK", "\r\n\r\n\x1b\x41\x0c\x1b\x32\x0c"},
      {0, 9, "\x1b\x41\x08\x1b\x32\x1bK", "\x1b\x32\x0c"},       // out of range: density 0
      {5, -2, "\x1b\x41\x08\x1bK", "\r\n\r\n\x1b\x41\x0c\x0c"},  // negative acts as 0
      {5, 2, "\x1b\x41\x08\x1bY", "\x1b\x41\x0c\x0c"},
      {5, 3, "\x1b\x41\x08\x1bZ", "\x1b\x41\x0c\x0c"},
      {1, 3, "\x1b\x41\x08\x1bZ", "\r\n\r\n\x1b\x41\x0c\x0c"},  // below 4: as type 5
      {1, 4, "\x1b\x41\x08\x1b*\x20", "\r\n\x1b@\x0c"},
      {1, 8, "\x1b\x41\x08\x1b*\x28", "\r\n\x1b@\x0c"},
      {1, 9, "\x1b\x41\x08\x1bK", "\x1b\x41\x0c\x0c"},  // above 8: density 0, as type 5
      {2, 0, "\x1bL07\x1b;0640", "\r\n\x1b\x1aI\x0c"},
      {2, 1, "\x1bL07\x1b\x1d\x30\x36\x34\x30", "\x1b\x1aI\x0c"},
      {3, 0, "\x1b*t75R\x1b*r0A\x1b*b80W", "\x1b*rB\x0c"},
      {3, 2, "\x1b*t150R\x1b*r0A\x1b*b80W", "\x1b*rB\x0c"},
      {4, 0, "\x1b*r2400S\x1b*rA\x1b*b80W", "\x1b*rB\x0c"},
      {4, 1, "\x1b*r3300S\x1b*rA\x1b*b80W", "\x1b*rB\x0c"},
      {4, 2, "\x1b*r2400S\x1b*rA\x1b*b80W", "\x1b*rB\x0c"},
      {7, 1, "\x1b\x41\x08\x1b\x32\x1bL", "\x1b\x32\x0c"},  // unknown types act as type 0
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE("type " + std::to_string(c.type) + " density " + std::to_string(c.density));
    const auto b = BuildDumpStream(Config(c.type, c.density, 1, 1, 0, 0, 639, 349), g);
    ASSERT_GE(b.size(), c.start.size() + c.end.size());
    EXPECT_EQ(std::string(b.begin(), b.begin() + c.start.size()), c.start);
    EXPECT_EQ(std::string(b.end() - c.end.size(), b.end()), c.end);
  }
}

TEST(DumpBytes, SixDotCountTextPutsOneZeroBeforeAShortCount) {
  GraphicsScreen g;
  const struct {
    int max_x;
    float sx;
    const char* text;
  } kCases[] = {{95, 1, "096"}, {640, 1, "0641"},  {640, 2, "1282"}, {4, 1, "05"},
                {0, 1, "01"},   {9998, 1, "9999"}, {99, 1, "0100"}};
  for (const auto& c : kCases) {
    const auto b = BuildDumpStream(Config(2, 0, c.sx, 1, 0, 0, c.max_x, 10), g);
    const std::string head = std::string("\x1b;") + c.text;
    EXPECT_EQ(std::string(b.begin() + 4, b.begin() + 4 + head.size()), head);
  }
  // Five digits would not fit the count.
  try {
    BuildDumpStream(Config(2, 0, 2, 1, 0, 0, 5000, 10), g);
    ADD_FAILURE() << "a count of 10002 was accepted";
  } catch (const Failure& f) {
    EXPECT_EQ(f.number(), 5);
  }
}

TEST(DumpBytes, FormFeedOnlyWhenSetToZero) {
  GraphicsScreen g;
  for (int type = 0; type <= 5; ++type) {
    DisplayConfig c = Config(type, type == 1 ? 5 : 0, 1, 1, 0, 0, 20, 20);
    const auto with = BuildDumpStream(c, g);
    c.FormFeedSetting = 1;
    const auto without = BuildDumpStream(c, g);
    EXPECT_EQ(with.back(), 12) << "type " << type;
    EXPECT_EQ(without.size() + 1, with.size()) << "type " << type;
    EXPECT_TRUE(std::equal(without.begin(), without.end(), with.begin())) << "type " << type;
  }
}

TEST(DumpBytes, TypeZeroNeitherTurnsNorInverts) {
  GraphicsScreen g;
  PaintNoise(g);
  const auto plain = BuildDumpStream(Config(0, 1, 1, 1, 0, 0, 100, 60), g);
  EXPECT_EQ(BuildDumpStream(Config(0, 1, 1, 1, 1, 1, 100, 60), g), plain);
}

TEST(DumpBytes, EverySizeIsKnownBeforehand) {
  GraphicsScreen g;
  PaintNoise(g);
  for (const TypeDensity& p : kProtocols)
    for (float sx : {0.3f, 1.0f, 1.5f, 2.7f})
      for (int rotate : {0, 1}) {
        const DisplayConfig c = Config(p.type, p.density, sx, 3.1f - sx, 0, rotate, 213, 97);
        EXPECT_EQ(BuildDumpStream(c, g).size(), DumpStreamSize(c)) << Describe(c);
      }
}

int FailureOf(const DisplayConfig& c) {
  GraphicsScreen g;
  try {
    BuildDumpStream(c, g);
  } catch (const Failure& f) {
    return f.number();
  }
  return 0;
}

TEST(DumpBytes, CountsOutOfRange) {
  const struct {
    DisplayConfig config;
    int number;
  } kCases[] = {
      {Config(5, 0, 1000, 1, 0, 0, 639, 349), 5},  // N above 32767
      {Config(3, 0, 1, 1000, 0, 0, 639, 349), 5},  // R above 32767
      {Config(5, 0, -1, 1, 0, 0, 639, 349), 5},    // N negative
      {Config(5, 0, 1, 1, 0, 0, -3, 349), 5},      // N negative from the extent
      {Config(3, 0, 51, 93, 0, 0, 639, 349), 5},   // above 64 MiB
      {Config(1, 4, 51.2f, 93.6f, 0, 0, 639, 349), 5},
      {Config(5, 0, 1e30f, 1, 0, 0, 639, 349), 5},
      {Config(5, 0, 0, 1, 0, 0, 639, 349), 11},  // dx = 1/0
      {Config(3, 0, 1, 0, 0, 0, 639, 349), 11},
      {Config(5, 0, 51.1f, 1, 0, 0, 639, 349), 0},  // N = 32703 fits
      {Config(5, 0, 1, 1, 0, 0, -1, 349), 0},       // no columns: bands of nothing
  };
  for (const auto& c : kCases) EXPECT_EQ(FailureOf(c.config), c.number) << Describe(c.config);
  // A stream just under the limit is allowed (its size is worked out without building).
  EXPECT_LE(DumpStreamSize(Config(2, 0, 2, 93, 0, 0, 4998, 349)), uint64_t{64} << 20);
}

// The dump as the plot screens call it: from a session's display to its printers.
struct DumpSession {
  DumpSession() {
    s.app().con.SetGraphicsMode();
    PaintNoise(s.app().con.graphics());
  }
  int Dump(const DisplayConfig& c) {
    s.app().display_config = c;
    try {
      DumpScreen(s.app());
    } catch (const ScreenFailure& f) {
      EXPECT_EQ(f.resume(), ErrorResume::kResults) << "failure " << f.number();
      return f.number();
    }
    return 0;
  }
  ScriptedSession s;
};

TEST(DumpScreen, SendsTheStreamToTheChosenPrinter) {
  DumpSession d;
  DisplayConfig c = Config(3, 3, 1, 1, 0, 0, 639, 349);
  const auto expected = BuildDumpStream(c, d.s.app().con.graphics());
  EXPECT_EQ(d.Dump(c), 0);
  EXPECT_EQ(d.s.printers().bytes(1), expected);
  EXPECT_TRUE(d.s.printers().bytes(2).empty());
  c.DumpPort = 1;
  EXPECT_EQ(d.Dump(c), 0);
  EXPECT_EQ(d.s.printers().bytes(2), expected);
  // A second dump appends the same stream again.
  c.DumpPort = 0;
  EXPECT_EQ(d.Dump(c), 0);
  EXPECT_EQ(d.s.printers().bytes(1).size(), 2 * expected.size());
}

TEST(DumpScreen, EveryDumpUsesTheConfiguredDensity) {
  DumpSession d;
  const DisplayConfig c = Config(1, 5, 1, 1, 0, 0, 99, 49);
  EXPECT_EQ(d.Dump(c), 0);
  EXPECT_EQ(d.Dump(c), 0);
  const DecodedDump dd = DecodeDump(
      DumpFormat::kTwentyFourPin, std::span(d.s.printers().bytes(1)).subspan(0, DumpStreamSize(c)));
  ASSERT_EQ(dd.error, "");
  const auto& b = d.s.printers().bytes(1);
  const size_t half = b.size() / 2;
  for (size_t start : {size_t{0}, half}) EXPECT_EQ(b[start + 5], 33);
  EXPECT_EQ(dd.modes, std::vector<int>(3, 33));
  EXPECT_EQ(d.s.app().display_config.DumpDensity, 5);
}

TEST(DumpScreen, RemovesTheClipRectangle) {
  DumpSession d;
  GraphicsScreen& g = d.s.app().con.graphics();
  g.SetClip(100, 35, 600, 286, -1, -1);
  EXPECT_EQ(d.Dump(Config(5, 0, 1, 1, 0, 0, 639, 349)), 0);
  EXPECT_FALSE(g.has_clip());
}

TEST(DumpScreen, FailuresSendNothing) {
  const struct {
    DisplayConfig config;
    int port;
    int number;
  } kCases[] = {
      {Config(5, 0, 1000, 1, 0, 0, 639, 349), 0, 5},
      {Config(3, 0, 51, 93, 0, 0, 639, 349), 0, 5},
      {Config(5, 0, 0, 1, 0, 0, 639, 349), 0, 11},
      {Config(5, 0, 1, 1, 0, 0, 639, 349), 5, 68},  // no such port
      {Config(5, 0, 1, 1, 0, 0, 639, 349), -1, 68},
      {Config(0, 0, 1, 1, 0, 0, 639, 349), 2, 68},  // type 0 has no preview
      {Config(0, 0, 1, 1, 0, 0, 639, 349), 3, 68},
      {Config(9, 0, 1, 1, 0, 0, 639, 349), 3, 68},  // unknown types act as type 0
  };
  for (const auto& c : kCases) {
    DumpSession d;
    DisplayConfig cfg = c.config;
    cfg.DumpPort = c.port;
    const uint64_t before = d.s.app().con.graphics().version();
    EXPECT_EQ(d.Dump(cfg), c.number) << Describe(cfg) << " port " << c.port;
    EXPECT_TRUE(d.s.printers().bytes(1).empty());
    EXPECT_TRUE(d.s.printers().bytes(2).empty());
    EXPECT_EQ(d.s.app().con.graphics().version(), before);  // no preview either
  }
}

TEST(DumpScreen, PrinterFaultsContinueAtTheResults) {
  DumpSession d;
  d.s.printers().FailWith(25);
  EXPECT_EQ(d.Dump(Config(3, 0, 1, 1, 0, 0, 639, 349)), 25);
}

TEST(DumpScreen, NothingInTextMode) {
  ScriptedSession s;
  s.app().con.SetTextMode();
  s.app().display_config = Config(5, 0, 1000, 1, 0, 0, 639, 349);  // would fail if tried
  s.app().display_config.DumpPort = 9;
  EXPECT_NO_THROW(DumpScreen(s.app()));
  EXPECT_TRUE(s.printers().bytes(1).empty());
}

std::string CellText(const GraphicsScreen& g, int row, int column, int length) {
  std::string s;
  for (int c = column; c < column + length; ++c) {
    const TextOverlayCell& cell = g.Overlay(row, c);
    s.push_back(cell.set ? static_cast<char>(cell.ch) : ' ');
  }
  return s;
}

TEST(DumpPreview, PortsTwoAndThreeShowTheStreamOnTheScreen) {
  for (int port : {2, 3}) {
    ScriptedSession s;
    Console& con = s.app().con;
    con.SetGraphicsMode();
    s.app().display_config = Config(3, 3, 1, 1, 0, 0, 15, 1);  // two rows of two bytes
    s.app().display_config.DumpPort = port;
    con.SetColour(15, 0);
    con.MoveCursor(3, 5);
    DumpScreen(s.app());
    EXPECT_TRUE(s.printers().bytes(1).empty());
    EXPECT_TRUE(s.printers().bytes(2).empty());
    // ESC *t300R ESC *r0A ESC *b2W 0 0 ESC *b2W 0 0 ESC *rB FF, from the cursor.
    std::string expected = "\x1b*t300R\x1b*r0A\x1b*b2W";
    expected += std::string(2, '\0') + "\x1b*b2W" + std::string(2, '\0') + "\x1b*rB\x0c";
    EXPECT_EQ(CellText(con.graphics(), 3, 5, static_cast<int>(expected.size())), expected);
    EXPECT_EQ(con.graphics().Overlay(3, 5).fg, 15);
  }
}

TEST(DumpPreview, ControlBytesActAsOnAConsole) {
  ScriptedSession s;
  Console& con = s.app().con;
  con.SetGraphicsMode();
  con.SetColour(14, 1);
  con.MoveCursor(2, 1);
  const std::string bytes = "AB\rC\nD\bE\aF";
  WriteDumpPreview(con, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  // CR back to column 1, LF down a row in the same column, backspace one column left
  // without erasing, the bell rings.
  EXPECT_EQ(CellText(con.graphics(), 2, 1, 3), "CB ");
  EXPECT_EQ(CellText(con.graphics(), 3, 1, 4), " EF ");
  EXPECT_EQ(s.script().beeps(), 1);
  EXPECT_EQ(con.cursor_row(), 3);
  EXPECT_EQ(con.cursor_column(), 4);
}

TEST(DumpPreview, WrapsAndScrollsWithinTheScreen) {
  ScriptedSession s;
  Console& con = s.app().con;
  con.SetGraphicsMode();
  GraphicsScreen& g = con.graphics();
  g.DrawText(1, 1, 15, 0, "top row");
  g.DrawText(25, 1, 15, 0, "bottom");
  g.SetPixel(3, 34, 9);  // in text row 3, which scrolls up into row 1
  con.SetColour(15, 0);
  con.MoveCursor(25, 78);
  const std::string bytes = "wxyz\n!";
  WriteDumpPreview(con, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  // "wxy" fills row 25 to its end, "z" wraps to a new row (one scroll), the line feed
  // scrolls again: "bottom" is two rows up, "z" one row up, "!" in column 2 of row 25.
  EXPECT_EQ(CellText(g, 23, 1, 6), "bottom");
  EXPECT_EQ(CellText(g, 23, 78, 3), "wxy");
  EXPECT_EQ(CellText(g, 24, 1, 1), "z");
  EXPECT_EQ(CellText(g, 25, 1, 3), " ! ");
  EXPECT_EQ(g.GetPixel(3, 34 - 28), 9);
  EXPECT_NE(CellText(g, 1, 1, 7), "top row");
  EXPECT_EQ(g.GetPixel(3, 340), 0);  // the new bottom row is blank
}

TEST(DumpPreview, ScrollMovesPixelsUpOneTextRow) {
  ScriptedSession s;
  Console& con = s.app().con;
  con.SetGraphicsMode();
  GraphicsScreen& g = con.graphics();
  g.SetPixel(10, 14 * 3 + 5, 12);
  con.MoveCursor(25, 1);
  const uint8_t lf = 10;
  WriteDumpPreview(con, std::span(&lf, 1));
  EXPECT_EQ(g.GetPixel(10, 14 * 2 + 5), 12);
  EXPECT_EQ(g.GetPixel(10, 14 * 3 + 5), 0);
}

}  // namespace
}  // namespace lokr
