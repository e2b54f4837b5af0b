#include "dump/screen_dump.h"

#include <algorithm>
#include <array>
#include <new>
#include <string_view>

#include "core/checked_math.h"
#include "printout/dump_stream.h"
#include "screens/screen_failure.h"

namespace lokr {

namespace {

void ScrollPreview(Console& con) {
  if (con.graphics_mode()) {
    con.graphics().ScrollTextUp(con.text().bg());
  } else {
    con.text().MoveCursor(kTextRows, 1);
    con.text().NewLine();
  }
}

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
