#pragma once
// The graphics page as a picture in the terminal: what is sent, in pieces the front-end
// writes between reads of the keyboard, so a key never waits for a whole picture. Only a
// changed page is sent; a new page breaks off one still on its way, and replaces the
// picture shown rather than adding one. Knows no terminal: it hands out bytes.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/graphics_screen.h"
#include "platform/terminal/graphics_probe.h"
#include "platform/terminal/picture_layout.h"

namespace lokr {

class PictureSender {
 public:
  // The kitty image id of the page.
  static constexpr int kImageId = 1;
  // A sixel piece's size; a kitty piece is one command (at most 4096 bytes of data).
  static constexpr size_t kSixelPiece = 4096;

  PictureSender(GraphicsKind kind, CellSize cell, PixelLimit limit = {})
      : kind_(kind), cell_(cell), limit_(limit) {}

  GraphicsKind kind() const { return kind_; }
  void SetCellSize(CellSize cell) { cell_ = cell; }

  // Queues the page for a terminal of rows x columns cells unless it is the picture
  // shown or queued already.
  void Show(const GraphicsScreen& page, int rows, int columns);
  // The bytes that close a picture broken off on its way; the queue is emptied. To be
  // written before anything else goes to the terminal.
  std::string BreakOff();
  // The bytes that take the picture away (after BreakOff's). A sixel picture stays in
  // the terminal's cells until they are drawn again: `redraw_cells` says so.
  std::string Remove(bool* redraw_cells);
  // After the screen was cleared or resized: the next Show sends the page again.
  void Forget();

  bool sending() const { return !pieces_.empty(); }
  // The next piece, to be written whole, and the note that it was.
  const std::string& NextPiece() const { return pieces_.front(); }
  void PieceSent();
  bool shown() const { return drawn_; }

  // Closes whatever is open and removes the picture, for an exit at any moment (written
  // from a signal handler, so prepared in advance).
  std::string ExitBytes() const;

 private:
  GraphicsKind kind_;
  CellSize cell_;
  PixelLimit limit_;
  std::deque<std::string> pieces_;
  bool open_ = false;            // some pieces of a picture are written, not all
  size_t first_of_picture_ = 0;  // pieces ahead of the picture's first (a closing one)
  bool queued_ = false;          // layout_ and page_ are what is shown or on its way
  bool drawn_ = false;           // a picture may be on the terminal
  PictureLayout layout_{};
  std::vector<uint8_t> page_;
};

}  // namespace lokr
