// The graphics page as one picture on the terminal; see terminal_picture.h.

#include "platform/terminal/terminal_picture.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/terminal/terminal_output.h"

// Last, and without its function-like macros (erase(), clear() ...), which would clash
// with the standard library's names.
#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <curses.h>

namespace lokr {

CellSize KernelCellSize() {
  struct winsize size;
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0)
    return {};
  return {size.ws_xpixel / size.ws_col, size.ws_ypixel / size.ws_row};
}

bool TerminalPicture::HoldBell() {
  if (!sender_.sending() || sender_.kind() != GraphicsKind::kSixel) return false;
  bell_held_ = true;
  return true;
}

void TerminalPicture::RingHeldBell() {
  if (!bell_held_ || sender_.sending()) return;
  bell_held_ = false;
  ::beep();
}

void TerminalPicture::CloseOpen() {
  WriteToTerminal(sender_.BreakOff());
  RingHeldBell();
}

bool TerminalPicture::Remove() {
  screen_ready_ = false;
  if (!sender_.shown()) {
    CloseOpen();
    return false;
  }
  bool redraw = false;
  WriteToTerminal(sender_.BreakOff() + sender_.Remove(&redraw));
  if (redraw) clearok(curscr, TRUE);  // a sixel picture's pixels go with the cells under them
  return true;
}

void TerminalPicture::ScreenCleared() {
  sender_.Forget();
  screen_ready_ = true;
  page_display_ = nullptr;  // nothing is on the blank screen
}

void TerminalPicture::Show(const Display& display) {
  // The same version of the same page is the picture already sent or on its way.
  const uint64_t version = display.graphics.version();
  if (&display != page_display_ || display.mode != page_mode_ || version != page_version_)
    sender_.Show(display.graphics, LINES, COLS);
  page_display_ = &display;
  page_mode_ = display.mode;
  page_version_ = display.graphics.version();
  SendPiece();
}

void TerminalPicture::SendPiece() {
  if (!sender_.sending()) return;
  if (WriteToTerminal(sender_.NextPiece()))
    sender_.PieceSent();
  else
    sender_.BreakOff();  // the terminal is gone: nothing more to send
  RingHeldBell();
}

void TerminalPicture::AfterResize() {
  screen_ready_ = false;
  if (const CellSize cell = KernelCellSize(); cell.known()) sender_.SetCellSize(cell);
  sender_.Forget();
}

void TerminalPicture::TakeDown() {
  bool redraw = false;
  WriteToTerminal(sender_.BreakOff() + sender_.Remove(&redraw));
  if (redraw) {  // a sixel picture's pixels go with the cells under them
    clearok(curscr, TRUE);
    werase(stdscr);
    ::wrefresh(stdscr);
  }
}

}  // namespace lokr
