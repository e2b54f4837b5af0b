#pragma once
// The 80x25 screen written into the terminal's character cells through ncurses, centred
// in a larger terminal: the text screen, or the graphics page in braille cells. Only the
// cells that changed since the last refresh are drawn, and the cursor is moved or hidden
// only when it changed, so a refresh sends as little as it can.

#include <cstdint>
#include <map>
#include <vector>

#include "platform/display.h"
#include "platform/terminal/terminal_cells.h"

namespace lokr {

class CellDisplay {
 public:
  // Once ncurses runs: colours as deep as the terminal has; `unicode` when characters go
  // out as UTF-8 (ASCII stand-ins otherwise).
  void Start(bool unicode);

  // Whether the terminal has fewer rows or columns than the screen.
  bool TooSmall() const;
  // The message that the terminal is too small, in place of the screen.
  void DrawTooSmall();
  // Shows the display's text screen, or its graphics page in cells, where it changed.
  void Show(const Display& display);
  // The next Show draws every cell: the terminal's cells were changed behind its back.
  void RedrawWhole() { full_redraw_ = true; }
  // Blanks the terminal for a picture, which is drawn over empty cells; the screen is
  // drawn whole when it comes back.
  void ClearForPicture();

 private:
  void DrawCell(int row, int column, const ScreenGlyph& glyph);
  short PairFor(int fg, int bg);

  bool unicode_ = true;
  ColourDepth depth_ = ColourDepth::kMonochrome;
  std::map<int, short> pairs_;  // colour pair of each fg * 256 + bg in use
  short next_pair_ = 1;
  short max_pair_ = 0;

  // What the terminal shows now, so only changed cells are redrawn.
  const Display* drawn_display_ = nullptr;
  bool full_redraw_ = true;
  DisplayMode drawn_mode_ = DisplayMode::kText;
  uint64_t drawn_version_ = 0;
  std::vector<ScreenGlyph> shown_;
  int origin_row_ = 0, origin_column_ = 0;
  struct CursorState {
    bool visible = false;
    int row = 0, column = 0;
    bool operator==(const CursorState&) const = default;
  };
  CursorState cursor_{};
  bool cursor_known_ = false;
};

}  // namespace lokr
