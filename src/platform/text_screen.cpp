/*
 * Keeps a page of coloured characters in memory, filled at the cursor by writers and read back as
 * cells or strings. Write and WriteLine feed PutChar, which stores a cell and defers the wrap;
 * NewLine moves down, or calls ScrollUp on the last row. Changes to the page or cursor raise
 * version_, while SetColour does not, since it affects only later cells.
 */
#include "platform/text_screen.h"

#include <algorithm>

namespace lokr {

TextScreen::TextScreen() {
  page_.fill(Cell{' ', 7, 0});
  spare_ = page_;
}

void TextScreen::SetColour(int fg, int bg) {
  fg_ = fg & 15;
  bg_ = bg & 7;
}

void TextScreen::MoveCursor(int row, int column) {
  // The clamp keeps Index within the page and also cancels a pending wrap.
  row_ = std::clamp(row, 1, kTextRows);
  column_ = std::clamp(column, 1, kTextColumns);
  ++version_;
}

void TextScreen::SetCursorVisible(bool visible) {
  if (cursor_visible_ != visible) ++version_;
  cursor_visible_ = visible;
}

void TextScreen::Clear() {
  page_.fill(Cell{' ', static_cast<uint8_t>(fg_), static_cast<uint8_t>(bg_)});
  row_ = column_ = 1;
  ++version_;
}

void TextScreen::ScrollUp() {
  // The ranges overlap, but the destination starts first, so each cell is read before it is
  // overwritten.
  std::copy(page_.begin() + kTextColumns, page_.end(), page_.begin());
  std::fill(page_.end() - kTextColumns, page_.end(),
            Cell{' ', static_cast<uint8_t>(fg_), static_cast<uint8_t>(bg_)});
}

void TextScreen::NewLine() {
  column_ = 1;
  if (row_ == kTextRows)
    ScrollUp();
  else
    ++row_;
  ++version_;
}

void TextScreen::PutChar(uint8_t ch) {
  // After column 80 is filled column_ is 81, so the next character lands in column 1 below.
  if (column_ > kTextColumns) NewLine();
  page_[Index(row_, column_)] = Cell{ch, static_cast<uint8_t>(fg_), static_cast<uint8_t>(bg_)};
  ++column_;
  if (column_ > kTextColumns) {
    // The cursor waits past the last column; the next character wraps.
    column_ = kTextColumns + 1;
  }
  ++version_;
}

void TextScreen::Write(std::string_view text) {
  // A write that ends in the last column leaves the wrap pending, so nothing scrolls
  // until another character follows.
  for (char c : text) PutChar(static_cast<uint8_t>(c));
}

void TextScreen::WriteLine(std::string_view text) {
  for (char c : text) PutChar(static_cast<uint8_t>(c));
  NewLine();
}

void TextScreen::RestoreScreen() {
  // The cursor and current colour stay as they are.
  page_ = spare_;
  ++version_;
}

void TextScreen::Set(int row, int column, Cell c) {
  c.bg &= 7;
  c.fg &= 15;
  page_[Index(row, column)] = c;
  ++version_;
}

std::string TextScreen::RowText(int row) const { return Text(row, 1, kTextColumns); }

std::string TextScreen::Text(int row, int column, int length) const {
  std::string s;
  // Stops at column 80, so the result can be shorter than length.
  for (int c = column; c < column + length && c <= kTextColumns; ++c)
    s.push_back(static_cast<char>(At(row, c).ch));
  return s;
}

}  // namespace lokr
