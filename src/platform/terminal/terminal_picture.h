#pragma once
// The graphics page as one picture on the terminal (sixel or kitty): the sender's pieces
// written past ncurses, one at a time, so a key never waits for a whole picture. Whatever
// ncurses writes must not land inside a picture on its way, nor may the bell inside a
// sixel image: this is where both are kept apart.

#include <cstdint>
#include <string>

#include "platform/display.h"
#include "platform/terminal/graphics_probe.h"
#include "platform/terminal/picture_layout.h"
#include "platform/terminal/picture_sender.h"

namespace lokr {

// The cell size in pixels from the kernel's idea of the window; unknown when it has none.
CellSize KernelCellSize();

class TerminalPicture {
 public:
  TerminalPicture(GraphicsKind kind, CellSize cell, PixelLimit limit)
      : sender_(kind, cell, limit) {}

  // Closes whatever is open and removes the picture: written when the program is ended
  // at any moment.
  std::string ExitBytes() const { return sender_.ExitBytes(); }
  bool sending() const { return sender_.sending(); }

  // Whether a bell now would fall inside a sixel image on its way, which would take it as
  // part of the image: it is then held, and sounds once the image is complete.
  bool HoldBell();
  // Before ncurses writes: a picture broken off on its way is closed, or the terminal
  // would take what follows as part of it.
  void CloseOpen();
  // Takes the picture away for the text cells; true when it was on the terminal, so the
  // cells must be drawn whole.
  bool Remove();

  // Whether the cells under the picture are blank, as the picture needs them.
  bool screen_ready() const { return screen_ready_; }
  // The cells were just blanked: the next Show sends the page whole.
  void ScreenCleared();
  // Queues the display's graphics page unless it is the picture already sent or on its
  // way, and writes the first piece at once; the rest go between key reads.
  void Show(const Display& display);
  // Writes the next piece of a picture on its way.
  void SendPiece();

  // After a resize: the cell size may have changed, and the picture is sent again on a
  // blank screen.
  void AfterResize();
  // When the terminal is given back: the picture closed and taken away.
  void TakeDown();

 private:
  void RingHeldBell();

  PictureSender sender_;
  bool screen_ready_ = false;
  bool bell_held_ = false;
  // The page the picture shows or is sending, so an unchanged one is not sent again.
  const Display* page_display_ = nullptr;
  DisplayMode page_mode_ = DisplayMode::kText;
  uint64_t page_version_ = 0;
};

}  // namespace lokr
