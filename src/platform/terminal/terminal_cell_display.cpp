// The screen in the terminal's character cells; see terminal_cell_display.h.

#include "platform/terminal/terminal_cell_display.h"

#include <algorithm>
#include <string>

// Last, and without its function-like macros (erase(), clear() ...), which would clash
// with the standard library's names.
#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <curses.h>

namespace lokr {

namespace {

// No cell shows character 0, so this marks cells whose content is unknown.
constexpr ScreenGlyph kNotShown{U'\0', 0, 0};

}  // namespace

void CellDisplay::Start(bool unicode) {
  unicode_ = unicode;
  if (has_colors() && start_color() == OK) {
    if (COLORS >= 256)
      depth_ = ColourDepth::k256;
    else if (COLORS >= 16)
      depth_ = ColourDepth::k16;
    else if (COLORS >= 8)
      depth_ = ColourDepth::k8;
    max_pair_ = static_cast<short>(std::min(COLOR_PAIRS - 1, 32767));
  }
  if (depth_ != ColourDepth::kMonochrome) {
    // Around the 80x25 screen, and behind messages: light grey on black, as on the PC.
    const TerminalColour plain = ResolveColour(7, 0, depth_);
    bkgdset(COLOR_PAIR(PairFor(plain.fg, plain.bg)) | ' ');
  }
}

bool CellDisplay::TooSmall() const { return LINES < kTextRows || COLS < kTextColumns; }

short CellDisplay::PairFor(int fg, int bg) {
  if (depth_ == ColourDepth::kMonochrome) return 0;
  const int key = fg * 256 + bg;
  const auto it = pairs_.find(key);
  if (it != pairs_.end()) return it->second;
  if (next_pair_ > max_pair_ ||
      init_pair(next_pair_, static_cast<short>(fg), static_cast<short>(bg)) != OK) {
    // Out of pairs (8-colour terminals have 63): the nearest pair on the same background.
    for (const auto& [k, pair] : pairs_)
      if (k % 256 == bg) return pair;
    return 0;
  }
  pairs_[key] = next_pair_;
  return next_pair_++;
}

void CellDisplay::DrawCell(int row, int column, const ScreenGlyph& glyph) {
  const TerminalColour colour = ResolveColour(glyph.fg, glyph.bg, depth_);
  attr_t attributes = 0;
  if (colour.bold) attributes |= A_BOLD;
  if (colour.reverse) attributes |= A_REVERSE;
  wchar_t text[2] = {
      static_cast<wchar_t>(unicode_ ? glyph.ch : static_cast<char32_t>(AsciiFallback(glyph.ch))),
      L'\0'};
  cchar_t cell;
  setcchar(&cell, text, attributes, PairFor(colour.fg, colour.bg), nullptr);
  mvadd_wch(origin_row_ + row - 1, origin_column_ + column - 1, &cell);
}

void CellDisplay::DrawTooSmall() {
  werase(stdscr);
  const std::vector<std::string> lines = TooSmallLines(LINES, COLS);
  const int top = std::max(0, (LINES - static_cast<int>(lines.size())) / 2);
  for (int i = 0; i < static_cast<int>(lines.size()) && top + i < LINES; ++i) {
    const int left = std::max(0, (COLS - static_cast<int>(lines[i].size())) / 2);
    mvaddnstr(top + i, left, lines[i].c_str(), COLS - left);
  }
  curs_set(0);
  cursor_known_ = false;
  ::wrefresh(stdscr);
}

void CellDisplay::ClearForPicture() {
  werase(stdscr);
  shown_.assign(kTextRows * kTextColumns, kNotShown);
  curs_set(0);
  cursor_known_ = false;
  ::wrefresh(stdscr);
  full_redraw_ = true;
}

void CellDisplay::Show(const Display& display) {
  const bool graphics = display.graphics_mode();
  const uint64_t version = graphics ? display.graphics.version() : display.text.version();
  const bool changed = full_redraw_ || &display != drawn_display_ || display.mode != drawn_mode_ ||
                       version != drawn_version_;
  if (changed) {
    if (full_redraw_ || &display != drawn_display_) {
      origin_row_ = (LINES - kTextRows) / 2;
      origin_column_ = (COLS - kTextColumns) / 2;
      werase(stdscr);
      shown_.assign(kTextRows * kTextColumns, kNotShown);
      cursor_known_ = false;
    }
    for (int row = 1; row <= kTextRows; ++row)
      for (int column = 1; column <= kTextColumns; ++column) {
        const ScreenGlyph glyph = graphics ? GraphicsGlyph(display.graphics, row, column)
                                           : TextGlyph(display.text.At(row, column));
        const size_t i = static_cast<size_t>((row - 1) * kTextColumns + (column - 1));
        if (shown_[i] == glyph) continue;
        DrawCell(row, column, glyph);
        shown_[i] = glyph;
      }
    full_redraw_ = false;
    drawn_display_ = &display;
    drawn_mode_ = display.mode;
    drawn_version_ = version;
  }

  CursorState cursor;
  cursor.visible = !graphics && display.text.cursor_visible();
  if (cursor.visible) {
    cursor.row = std::clamp(display.text.cursor_row(), 1, kTextRows);
    cursor.column = std::clamp(display.text.cursor_column(), 1, kTextColumns);
  }
  if (!changed && cursor_known_ && cursor == cursor_) return;
  if (cursor.visible)
    wmove(stdscr, origin_row_ + cursor.row - 1, origin_column_ + cursor.column - 1);
  if (!cursor_known_ || cursor.visible != cursor_.visible) curs_set(cursor.visible ? 1 : 0);
  cursor_ = cursor;
  cursor_known_ = true;
  ::wrefresh(stdscr);
}

}  // namespace lokr
