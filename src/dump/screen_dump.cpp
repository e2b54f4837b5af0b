#include "dump/screen_dump.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <string>
#include <string_view>

#include "core/checked_math.h"
#include "screens/screen_failure.h"

namespace lokr {

namespace {

constexpr uint8_t kEsc = 27;
constexpr uint8_t kFormFeed = 12;
constexpr uint64_t kMaxStreamBytes = uint64_t{64} << 20;
constexpr int kMaxDots = 32767;
// The 24-dot protocol's column count is written in at most four decimal digits.
constexpr int kMaxFourDigitDots = 9999;

// Printer columns or rows for a screen extent: FIX((extent + 1) * scale), the product
// in single precision.
int DotCount(int extent, float scale) {
  const Real product = static_cast<Real>(extent + 1) * scale;
  if (!(product > -1) || product > 2 * kMaxDots) Fail(error::kIllegalFunctionCall);
  const int dots = static_cast<int>(static_cast<float>(product));  // FIX truncates
  if (dots < 0 || dots > kMaxDots) Fail(error::kIllegalFunctionCall);
  return dots;
}

// Everything a dump needs, derived from the settings at its start.
struct Plan {
  int routine = 0;  // 0..5; type 1 below density 4 runs as type 5
  int density = 0;  // within the routine's range
  bool turned = false, invert = false;
  int max_x = 0;              // W: turning reads screen column W - row
  int columns = 0, rows = 0;  // N and R
  float dx = 1, dy = 1;       // screen distance of one printer dot
  bool form_feed = false;
  std::string count_text;  // type 2: the digits of N, one '0' before a short count
};

Plan MakePlan(const DisplayConfig& cfg) {
  Plan p;
  p.routine = cfg.DumpPrinterType >= 0 && cfg.DumpPrinterType <= 5 ? cfg.DumpPrinterType : 0;
  int d = std::max(cfg.DumpDensity, 0);  // a negative density acts as 0
  switch (p.routine) {
    case 0:
    case 5:
    case 3:
      if (d > 3) d = 0;
      break;
    case 1:
      if (d > 8) d = 0;
      if (d < 4) p.routine = 5;
      break;
    case 2:
    case 4:
      if (d > 1) d = 0;
      break;
  }
  p.density = d;
  // Type 0 neither turns nor inverts.
  p.turned = p.routine != 0 && cfg.DumpRotate == 1;
  p.invert = p.routine != 0 && cfg.DumpInvert != 0;
  p.max_x = cfg.DumpMaxX;
  const int across = p.turned ? cfg.DumpMaxY : cfg.DumpMaxX;
  const int down = p.turned ? cfg.DumpMaxX : cfg.DumpMaxY;
  p.columns = DotCount(across, cfg.DumpScaleX);
  p.rows = DotCount(down, cfg.DumpScaleY);
  p.dx = Store(Div(1, cfg.DumpScaleX));
  p.dy = Store(Div(1, cfg.DumpScaleY));
  p.form_feed = cfg.FormFeedSetting == 0;
  if (p.routine == 2) {
    if (p.columns > kMaxFourDigitDots) Fail(error::kIllegalFunctionCall);
    // The digits of N; a count of fewer than four characters gets one '0' in front.
    p.count_text = std::to_string(p.columns);
    if (p.count_text.size() < 4) p.count_text.insert(0, 1, '0');
  }
  return p;
}

constexpr std::string_view kResolutions[] = {"75", "100", "150", "300"};  // type 3, dpi
constexpr std::string_view kWidths[] = {"2400", "3300"};                  // type 4, dots
constexpr uint8_t kEightPinModes[] = {'K', 'L', 'Y', 'Z'};
constexpr uint8_t kTwentyFourPinModes[] = {32, 33, 38, 39, 40};  // densities 4..8
constexpr uint8_t kSixDotModes[] = {';', 29};

std::string RasterStart(const Plan& p) {
  if (p.routine == 3) return "\x1b*t" + std::string(kResolutions[p.density]) + "R\x1b*r0A";
  return "\x1b*r" + std::string(kWidths[p.density]) + "S\x1b*rA";
}

std::string RasterRowHeader(const Plan& p) {
  return "\x1b*b" + std::to_string((p.columns + 7) / 8) + "W";
}

uint64_t PlannedSize(const Plan& p) {
  const uint64_t n = static_cast<uint64_t>(p.columns), r = static_cast<uint64_t>(p.rows);
  const uint64_t bands8 = (r + 7) / 8, bands24 = (r + 23) / 24;
  uint64_t size = 0;
  switch (p.routine) {
    case 0:
      size = 5 + bands8 * (4 + n + 2) + 2 + 5;
      break;
    case 5:
      size = 3 + bands8 * (4 + n + 2) + 2 + 3;
      break;
    case 1:
      size = 3 + bands24 * (5 + 3 * n + 2) + 2;
      break;
    case 2:
      size = 4 + bands24 * (2 + p.count_text.size() + 4 * n + 2) + 3;
      break;
    default:
      size = RasterStart(p).size() + r * (RasterRowHeader(p).size() + (n + 7) / 8) + 4;
      break;
  }
  return size + (p.form_feed ? 1 : 0);
}

Plan CheckedPlan(const DisplayConfig& cfg) {
  Plan p = MakePlan(cfg);
  if (PlannedSize(p) > kMaxStreamBytes) Fail(error::kIllegalFunctionCall);
  return p;
}

class StreamBuilder {
 public:
  StreamBuilder(const Plan& plan, const GraphicsScreen& screen, uint64_t size)
      : p_(plan), g_(screen) {
    out_.reserve(size);
  }

  std::vector<uint8_t> Build() {
    switch (p_.routine) {
      case 0:
        EightPin(true);
        break;
      case 5:
        EightPin(false);
        break;
      case 1:
        TwentyFourPin();
        break;
      case 2:
        SixDotSteps();
        break;
      default:
        Raster();
        break;
    }
    if (p_.form_feed) Put(kFormFeed);
    return std::move(out_);
  }

 private:
  void Put(uint8_t b) { out_.push_back(b); }
  void Put(std::initializer_list<uint8_t> bytes) { out_.insert(out_.end(), bytes); }
  void Put(std::string_view s) { out_.insert(out_.end(), s.begin(), s.end()); }

  static int Fix(float v) { return static_cast<int>(v); }
  static uint8_t Mask(int k) { return static_cast<uint8_t>(0x80 >> k); }

  // The screen pixels that the dots of screen row sr of the unturned picture read: that
  // row, or turned, screen column W - sr; a dot at screen column sc reads position sc along
  // it. Off the screen it has none: its dots are unlit (lit when inverted).
  struct DotLine {
    const uint8_t* start = nullptr;  // nullptr: off the screen
    int stride = 1;
    int length = 0;
  };
  DotLine LineOf(int sr) const {
    if (OffScreenRow(sr)) return {};
    if (!p_.turned) return {g_.pixels() + sr * kGraphicsWidth, 1, kGraphicsWidth};
    return {g_.pixels() + (p_.max_x - sr), kGraphicsWidth, kGraphicsHeight};
  }
  bool Dot(const DotLine& line, int sc) const {
    const bool lit = line.start && sc >= 0 && sc < line.length && line.start[sc * line.stride] > 0;
    return lit != p_.invert;
  }

  // The screen rows of the eight dots down from printer row rs, the top dot first, and the
  // pixels each reads.
  struct DotColumn {
    std::array<int, 8> rows{};
    std::array<DotLine, 8> lines{};
  };
  DotColumn DotRows(int rs) const {
    DotColumn dots;
    float yacc = static_cast<float>(rs) * p_.dy;
    for (int k = 0; k < 8; ++k) {
      dots.rows[k] = Fix(yacc);
      dots.lines[k] = LineOf(dots.rows[k]);
      yacc += p_.dy;
    }
    return dots;
  }

  // Eight dots down at screen column sc, the top dot in bit 7; a screen pixel is read once
  // for the dots that fall on the same screen row.
  uint8_t ColumnByte(int sc, const DotColumn& dots) const {
    int previous_row = -1;
    bool dot = false;
    uint8_t byte = 0;
    for (int k = 0; k < 8; ++k) {
      if (dots.rows[k] != previous_row) {
        dot = Dot(dots.lines[k], sc);
        previous_row = dots.rows[k];
      }
      if (dot) byte |= Mask(k);
    }
    return byte;
  }

  // Whether screen row sr of the unturned picture lies off the screen, so that every dot
  // read from it is unlit (lit when inverted) whatever the column.
  bool OffScreenRow(int sr) const {
    if (!p_.turned) return sr < 0 || sr >= kGraphicsHeight;
    return p_.max_x - sr < 0 || p_.max_x - sr >= kGraphicsWidth;
  }

  // A band whose dots read the same screen rows as the band before repeats its bytes, and
  // one that reads only rows off the screen is blank: neither reads the screen again, so
  // a large dump costs what its picture holds. Returns false when the band must be built.
  bool PutKnownBand(std::vector<int> rows, size_t bytes) {
    const bool repeat = band_bytes_ == bytes && rows == band_rows_;
    const size_t at = out_.size();
    if (repeat) {
      out_.resize(at + bytes);
      std::copy_n(out_.begin() + static_cast<ptrdiff_t>(band_at_), bytes,
                  out_.begin() + static_cast<ptrdiff_t>(at));
    } else if (std::all_of(rows.begin(), rows.end(), [this](int sr) { return OffScreenRow(sr); })) {
      out_.insert(out_.end(), bytes, p_.invert ? 0xFF : 0x00);
    }
    band_rows_ = std::move(rows);
    band_at_ = at;
    band_bytes_ = bytes;
    return out_.size() != at;
  }

  // The screen rows a band starting at printer row r0 reads: `bytes` column bytes, each
  // `step` printer rows below the last.
  std::vector<int> BandRows(int r0, int bytes, int step) const {
    std::vector<int> rows;
    for (int j = 0; j < bytes; ++j) {
      const auto r = DotRows(r0 + step * j).rows;
      rows.insert(rows.end(), r.begin(), r.end());
    }
    return rows;
  }

  // The column bytes of a band, one a printer column, each built once per screen column
  // and repeated for the printer columns that fall on the same one.
  void PutEightPinColumns(const DotColumn& rows) {
    float xacc = 0;
    int previous_column = 0;
    uint8_t byte = 0;
    for (int c = 0; c < p_.columns; ++c) {
      const int sc = Fix(xacc);
      if (c == 0 || sc != previous_column) {
        byte = ColumnByte(sc, rows);
        previous_column = sc;
      }
      Put(byte);
      xacc += p_.dx;
    }
  }

  // The column bytes of a band of several bytes a column, the top byte first.
  template <size_t kBytes>
  void PutByteColumns(const std::array<DotColumn, kBytes>& rows) {
    float xacc = 0;
    for (int c = 0; c < p_.columns; ++c) {
      const int sc = Fix(xacc);
      for (const auto& r : rows) Put(ColumnByte(sc, r));
      xacc += p_.dx;
    }
  }

  // One raster row's bytes, eight dots a byte, the leftmost in bit 7.
  void PutRasterRow(const DotLine& line) {
    float bx = 0;
    for (int t = 0; t <= p_.columns - 1; t += 8) {
      float column = bx;
      uint8_t byte = 0;
      for (int k = 0; k < 8; ++k) {
        if (Dot(line, Fix(column))) byte |= Mask(k);
        column += p_.dx;
      }
      Put(byte);
      bx = Store(static_cast<Real>(bx) + 8 * static_cast<Real>(p_.dx));
    }
  }

  void CountBytes() {
    Put(static_cast<uint8_t>(p_.columns & 255));
    Put(static_cast<uint8_t>(p_.columns / 256));
  }

  // Types 0 and 5: bands of eight dot rows, one byte a column, built once per screen
  // column and repeated for the printer columns that fall on the same one.
  void EightPin(bool line_spacing_reset) {
    Put({kEsc, 'A', 8});
    if (line_spacing_reset) Put({kEsc, '2'});
    for (int r0 = 0; r0 < p_.rows; r0 += 8) {
      Put({kEsc, kEightPinModes[p_.density]});
      CountBytes();
      if (!PutKnownBand(BandRows(r0, 1, 0), static_cast<size_t>(p_.columns))) {
        PutEightPinColumns(DotRows(r0));
      }
      Put({13, 10});
    }
    Put({13, 10, kEsc, 'A', 12});
    if (line_spacing_reset) Put({kEsc, '2'});
  }

  // Type 1 from density 4: bands of 24 dot rows, three bytes a column.
  void TwentyFourPin() {
    Put({kEsc, 'A', 8});
    for (int r0 = 0; r0 < p_.rows; r0 += 24) {
      Put({kEsc, '*', kTwentyFourPinModes[p_.density - 4]});
      CountBytes();
      if (!PutKnownBand(BandRows(r0, 3, 8), 3 * static_cast<size_t>(p_.columns))) {
        PutByteColumns(std::array{DotRows(r0), DotRows(r0 + 8), DotRows(r0 + 16)});
      }
      Put({13, 10});
    }
    Put({kEsc, '@'});
  }

  // Type 2: bands of 24 dot rows in four bytes a column, each byte six rows below the
  // last, so consecutive bytes overlap by two rows.
  void SixDotSteps() {
    Put({kEsc, 'L', '0', '7'});
    for (int r0 = 0; r0 < p_.rows; r0 += 24) {
      Put({kEsc, kSixDotModes[p_.density]});
      Put(p_.count_text);
      if (!PutKnownBand(BandRows(r0, 4, 6), 4 * static_cast<size_t>(p_.columns))) {
        PutByteColumns(
            std::array{DotRows(r0), DotRows(r0 + 6), DotRows(r0 + 12), DotRows(r0 + 18)});
      }
      Put({13, 10});
    }
    Put({kEsc, 26, 'I'});
  }

  // Types 3 and 4: one raster row a printer row; every dot is read afresh, except in a
  // row that reads the same screen row as the row before, or one off the screen.
  void Raster() {
    Put(RasterStart(p_));
    const std::string header = RasterRowHeader(p_);
    const size_t row_bytes = static_cast<size_t>(p_.columns + 7) / 8;
    float yacc = 0;
    for (int r = 0; r < p_.rows; ++r) {
      Put(header);
      const int sr = Fix(yacc);
      // Turned, the raster row reads screen column W - sr: the same test as the
      // dot-matrix types' turned rows.
      if (!PutKnownBand({sr}, row_bytes)) {
        PutRasterRow(LineOf(sr));
      }
      yacc += p_.dy;
    }
    Put("\x1b*rB");
  }

  const Plan& p_;
  const GraphicsScreen& g_;
  std::vector<uint8_t> out_;
  // The last band built or put: the screen rows it read, where its bytes start, how many.
  std::vector<int> band_rows_;
  size_t band_at_ = 0;
  size_t band_bytes_ = 0;
};

void ScrollPreview(Console& con) {
  if (con.graphics_mode()) {
    con.graphics().ScrollTextUp(con.text().bg());
  } else {
    con.text().MoveCursor(kTextRows, 1);
    con.text().NewLine();
  }
}

}  // namespace

uint64_t DumpStreamSize(const DisplayConfig& cfg) { return PlannedSize(MakePlan(cfg)); }

std::vector<uint8_t> BuildDumpStream(const DisplayConfig& cfg, const GraphicsScreen& screen) {
  const Plan plan = CheckedPlan(cfg);
  return StreamBuilder(plan, screen, PlannedSize(plan)).Build();
}

namespace {

// The console's way through a stream: where each character lands, and when the screen
// scrolls. `put(row, column, byte)` and `scroll()` are called in stream order.
template <typename Put, typename Scroll, typename Bell>
void WalkPreview(std::span<const uint8_t> bytes, int& row, int& column, Put put, Scroll scroll,
                 Bell bell) {
  const auto next_row = [&] {
    if (row == kTextRows)
      scroll();
    else
      ++row;
  };
  for (const uint8_t b : bytes) {
    switch (b) {
      case 13:
        column = 1;
        break;
      case 10:
        next_row();
        break;
      case 8:
        if (column > 1) --column;
        break;
      case 7:
        bell();
        break;
      default:
        if (column > kTextColumns) {
          column = 1;
          next_row();
        }
        put(row, column, b);
        ++column;
        break;
    }
  }
}

}  // namespace

void WriteDumpPreview(Console& con, std::span<const uint8_t> bytes) {
  // A stream can be many megabytes, most of it scrolled away or written over: the walk
  // is made twice, once to count the scrolls, then to keep the last character of each
  // cell that stays on the screen; only those are drawn, after the scrolls, which gives
  // the screen the whole stream would have left.
  const int start_row = con.cursor_row(), start_column = con.cursor_column();
  int row = start_row, column = start_column;
  uint64_t scrolls = 0;
  WalkPreview(
      bytes, row, column, [](int, int, uint8_t) {}, [&] { ++scrolls; }, [] {});

  std::array<int, kTextRows * kTextColumns> cells;
  cells.fill(-1);
  uint64_t scrolled = 0;
  row = start_row;
  column = start_column;
  WalkPreview(
      bytes, row, column,
      [&](int r, int c, uint8_t b) {
        const uint64_t up = scrolls - scrolled;  // scrolls still to come
        if (up < static_cast<uint64_t>(r)) cells[(r - 1 - up) * kTextColumns + (c - 1)] = b;
      },
      [&] { ++scrolled; }, [&] { con.Beep(); });

  for (uint64_t i = 0; i < std::min<uint64_t>(scrolls, kTextRows); ++i) ScrollPreview(con);
  for (int r = 1; r <= kTextRows; ++r) {
    for (int c = 1; c <= kTextColumns; ++c) {
      const int b = cells[(r - 1) * kTextColumns + (c - 1)];
      if (b < 0) continue;
      const char ch = static_cast<char>(b);
      con.MoveCursor(r, c);
      con.Write(std::string_view(&ch, 1));
    }
  }
  con.MoveCursor(row, std::min(column, kTextColumns));
}

void DumpScreen(App& app) {
  Console& con = app.con;
  if (!con.graphics_mode()) return;
  const DisplayConfig& cfg = app.display_config;
  try {
    const bool column_type = cfg.DumpPrinterType < 1 || cfg.DumpPrinterType > 5;  // type 0
    const bool to_printer = cfg.DumpPort == 0 || cfg.DumpPort == 1;
    const bool preview = !column_type && (cfg.DumpPort == 2 || cfg.DumpPort == 3);
    if (!to_printer && !preview) Fail(error::kDeviceUnavailable);
    con.graphics().ClearClip();
    // The whole stream is made first, so a dump that cannot be made sends nothing and
    // the preview never draws over the picture it is reading.
    const std::vector<uint8_t> stream = BuildDumpStream(cfg, con.graphics());
    if (preview) {
      WriteDumpPreview(con, stream);
      return;
    }
    std::unique_ptr<PrinterPort> port = app.platform.printers->Open(cfg.DumpPort + 1);
    port->Write(stream);
    port->Close();
  } catch (const Failure& f) {
    throw ScreenFailure(f.number(), ErrorResume::kResults);
  } catch (const std::bad_alloc&) {
    throw ScreenFailure(error::kOutOfMemory, ErrorResume::kResults);
  }
}

}  // namespace lokr
