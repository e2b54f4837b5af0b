#pragma once
// The 80x25 colour text console, in memory: cells of a code page 437 character and a
// colour pair, a current colour, a cursor and one spare page. Positions are 1-based
// (row, column). Text written past column 80 wraps to the next row and a line end on
// row 25 scrolls the screen up, as on a console.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace lokr {

inline constexpr int kTextRows = 25;
inline constexpr int kTextColumns = 80;

struct Cell {
  uint8_t ch = ' ';
  uint8_t fg = 7;
  uint8_t bg = 0;  // 0..7: backgrounds are shown modulo 8
  bool operator==(const Cell&) const = default;
};

class TextScreen {
 public:
  using Page = std::array<Cell, kTextRows * kTextColumns>;

  TextScreen();

  void SetColour(int fg, int bg);
  int fg() const { return fg_; }
  int bg() const { return bg_; }
  void MoveCursor(int row, int column);
  int cursor_row() const { return row_; }
  int cursor_column() const { return column_; }
  void SetCursorVisible(bool visible);
  bool cursor_visible() const { return cursor_visible_; }

  void Clear();                       // blanks in the current colour, cursor to (1, 1)
  void Write(std::string_view text);  // code page 437 bytes from the cursor
  void WriteLine(std::string_view text);
  void NewLine();
  void PutChar(uint8_t ch);  // one character at the cursor, advancing it

  void SaveScreen() { spare_ = page_; }
  void RestoreScreen();

  const Cell& At(int row, int column) const { return page_[Index(row, column)]; }
  void Set(int row, int column, Cell c);
  // The characters of a row (80 bytes) or of a span of it, for tests and front-ends.
  std::string RowText(int row) const;
  std::string Text(int row, int column, int length) const;

  // Counts every change, so a front-end redraws only when something changed.
  uint64_t version() const { return version_; }
  void Touch() { ++version_; }

 private:
  static int Index(int row, int column) { return (row - 1) * kTextColumns + (column - 1); }
  void ScrollUp();

  Page page_{};
  Page spare_{};
  int fg_ = 7, bg_ = 0;
  int row_ = 1, column_ = 1;
  bool cursor_visible_ = false;
  uint64_t version_ = 0;
};

}  // namespace lokr
