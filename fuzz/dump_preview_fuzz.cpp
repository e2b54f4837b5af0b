// The dump preview on an arbitrary byte stream from an arbitrary cursor, in the text and
// the graphics mode, against a plain console walk worked out here: every byte put in
// turn, the screen moved up a row at a time. The preview, which skips what scrolls away,
// must leave the same characters, the same cursor and one beep per bell.
//
// The input: a mode byte (bit 0 the graphics mode), the start row and column, then the
// stream.
#include <array>
#include <cstdint>
#include <span>

#include "dump/screen_dump.h"
#include "platform/console.h"
#include "platform/scripted/scripted_front_end.h"

namespace {

constexpr int kRows = lokr::kTextRows, kColumns = lokr::kTextColumns;

// The characters a console shows after the stream; 0 for a graphics cell holding no text.
struct Walk {
  std::array<std::array<int, kColumns>, kRows> cells;
  int row, column, bells = 0;

  void Run(std::span<const uint8_t> bytes) {
    for (const uint8_t b : bytes) {
      if (b == 13) {
        column = 1;
      } else if (b == 10) {
        NextRow();
      } else if (b == 8) {
        if (column > 1) --column;
      } else if (b == 7) {
        ++bells;
      } else {
        if (column > kColumns) {
          column = 1;
          NextRow();
        }
        cells[row - 1][column - 1] = b;
        ++column;
      }
    }
  }
  void NextRow() {
    if (row < kRows) {
      ++row;
      return;
    }
    for (int r = 0; r + 1 < kRows; ++r) cells[r] = cells[r + 1];
    cells[kRows - 1].fill(blank);
  }
  int blank = ' ';
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const bool graphics = data[0] & 1;
  static lokr::ScriptedFrontEnd front_end;
  static lokr::FakeClock clock;
  static lokr::Platform platform;
  platform.front_end = &front_end;
  platform.clock = &clock;
  lokr::Console con(platform);
  const int beeps_before = front_end.beeps();

  Walk walk;
  if (graphics) {
    con.SetGraphicsMode();
    walk.blank = 0;
    for (auto& r : walk.cells) r.fill(0);
  } else {
    con.SetTextMode();
    con.SetColour(7, 0);
    con.Clear();
    // A screen full of text, so that what scrolls in and what stays can be told apart.
    for (int r = 1; r <= kRows; ++r)
      for (int c = 1; c <= kColumns; ++c) {
        const int ch = 'A' + (r * 7 + c) % 26;
        con.text().Set(r, c, lokr::Cell{static_cast<uint8_t>(ch), 7, 0});
        walk.cells[r - 1][c - 1] = ch;
      }
  }
  con.MoveCursor(data[1] % 27, data[2] % 83);
  walk.row = con.cursor_row();
  walk.column = con.cursor_column();
  const std::span<const uint8_t> stream(data + 3, size - 3);
  lokr::WriteDumpPreview(con, stream);
  walk.Run(stream);

  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kColumns; ++c) {
      int shown;
      if (graphics) {
        const lokr::TextOverlayCell& o = con.graphics().Overlay(r, c);
        shown = o.set ? o.ch : 0;
      } else {
        shown = con.text().At(r, c).ch;
      }
      if (shown != walk.cells[r - 1][c - 1]) __builtin_trap();
    }
  if (con.cursor_row() != walk.row || con.cursor_column() != std::min(walk.column, kColumns))
    __builtin_trap();
  if (front_end.beeps() - beeps_before != walk.bells) __builtin_trap();
  return 0;
}
