// The terminal front-end. ncursesw draws (it sends only what changed); keys are read
// with read() from standard input in raw mode and decoded by KeyDecoder, so every
// terminal's sequences go through one tested table. Signals only set flags and wake the
// wait through a pipe; the terminal is put back by the destructor, at exit, and by the
// handlers of fatal signals. Where the terminal shows pictures (sixel or kitty, asked at
// start-up), the graphics page is one picture, written in pieces between key reads.

#include "platform/terminal/terminal_front_end.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <map>
#include <vector>

#include "platform/terminal/graphics_probe.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/picture_sender.h"
#include "platform/terminal/terminal_cell_display.h"
#include "platform/terminal/terminal_session.h"
#include "platform/terminal/terminal_signals.h"

// Last, and without its function-like macros (erase(), clear() ...), which would clash
// with the standard library's names.
#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <curses.h>

namespace lokr {

namespace {

using Millis = std::chrono::milliseconds;

Millis Now() {
  return std::chrono::duration_cast<Millis>(std::chrono::steady_clock::now().time_since_epoch());
}

// Writes all of `bytes` to the terminal; false when it cannot take them.
bool WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// The cell size in pixels from the kernel's idea of the window, unknown when it has none.
CellSize KernelCellSize() {
  struct winsize size;
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0)
    return {};
  return {size.ws_xpixel / size.ws_col, size.ws_ypixel / size.ws_row};
}

// Pictures forced on a terminal that tells no pixel size assume a common cell.
constexpr CellSize kAssumedCell{10, 20};

// ---- The front-end ---------------------------------------------------------------------

class TerminalFrontEnd;
TerminalFrontEnd* g_active = nullptr;
void RestoreAtExit();

class TerminalFrontEnd : public FrontEnd {
 public:
  TerminalFrontEnd() = default;
  TerminalFrontEnd(const TerminalFrontEnd&) = delete;
  TerminalFrontEnd& operator=(const TerminalFrontEnd&) = delete;
  ~TerminalFrontEnd() override { Restore(); }

  bool Start(std::string* error);
  void Restore();

  void Present(const Display& display) override;
  InputStatus Pump(KeyBuffer& keys, Millis wait) override;
  void Beep() override {
    if (!active_) return;
    // Inside a sixel image the bell would be taken as part of it: it sounds after.
    if (picture_ && picture_->sending() && picture_->kind() == GraphicsKind::kSixel)
      beep_after_picture_ = true;
    else
      session_.Bell();
  }

 private:
  void ApplyResize();
  bool TakeKeys(KeyBuffer& keys);
  void WaitForInput(Millis limit);
  void DetectGraphics();
  void PresentPicture(const Display& display);
  void CloseOpenPicture();
  void RemovePicture();
  void SendPiece();
  void RingDeferredBeep();

  bool active_ = false;
  TerminalSession session_;
  TerminalSignals signals_;
  CellDisplay cells_;

  KeyDecoder decoder_;
  // Null when the graphics page is drawn in braille cells.
  std::unique_ptr<PictureSender> picture_;
  bool picture_screen_ready_ = false;  // the cells under the picture are blank
  bool beep_after_picture_ = false;
  bool input_ended_ = false;
  bool ended_ = false;

  const Display* last_display_ = nullptr;  // shown again after a resize
  bool too_small_ = false;                 // the message says so; drawn once
  // The page the picture shows or is sending, so an unchanged one is not sent again.
  const Display* picture_display_ = nullptr;
  DisplayMode picture_mode_ = DisplayMode::kText;
  uint64_t picture_version_ = 0;
};

void RestoreAtExit() {
  if (g_active != nullptr) g_active->Restore();
}

bool TerminalFrontEnd::Start(std::string* error) {
  auto fail = [&](const char* why) {
    if (error) *error = why;
    return false;
  };
  if (!isatty(STDOUT_FILENO))
    return fail("the terminal front-end needs a terminal on standard output");
  if (g_active != nullptr) return fail("the terminal is already in use");

  const bool unicode = UseTerminalLocale();
  SaveTerminalModes();

  // Our handlers come first, so ncurses does not install its own for these signals.
  if (!signals_.Install()) return fail("cannot create a pipe for the terminal");
  // What Start set up so far is given back when the terminal cannot be used.
  if (!session_.Open(error)) {
    signals_.Uninstall();
    return false;
  }
  active_ = true;
  g_active = this;
  static bool at_exit_registered = false;
  if (!at_exit_registered) at_exit_registered = std::atexit(RestoreAtExit) == 0;

  session_.EnterRawModes();
  DetectGraphics();
  cells_.Start(unicode);
  session_.NoteRestoreBytes(picture_ ? picture_->ExitBytes() : std::string());
  return true;
}

// Asks the terminal which pictures it shows; answers never reach the keys, and keys
// typed meanwhile do.
void TerminalFrontEnd::DetectGraphics() {
  const GraphicsChoice choice = GraphicsChoiceFrom(std::getenv("LOKR_GRAPHICS"));
  if (choice == GraphicsChoice::kBraille) return;
  const bool multiplexer =
      InsideMultiplexer(std::getenv("TERM"), std::getenv("TMUX"), std::getenv("STY"));
  if (choice == GraphicsChoice::kDetect &&
      (multiplexer || IsLinuxConsole(std::getenv("TERM")) || !isatty(STDIN_FILENO)))
    return;

  CellSize cell = KernelCellSize();
  ProbeAnswers answers;
  const bool ask_kitty = choice == GraphicsChoice::kDetect;
  if (isatty(STDIN_FILENO)) {
    // Asked on the full screen, which is cleared after: a terminal that prints a question
    // it does not know leaves no trace.
    ::wrefresh(stdscr);
    clearok(curscr, TRUE);
    GraphicsProbe probe(ask_kitty, !cell.known(), Now());
    if (WriteAll(probe.Questions())) {
      for (Millis now = Now(); !probe.Finished(now); now = Now()) {
        pollfd fd{STDIN_FILENO, POLLIN, 0};
        if (poll(&fd, 1, static_cast<int>((probe.deadline() - now).count())) <= 0) continue;
        char bytes[512];
        const ssize_t n = read(STDIN_FILENO, bytes, sizeof bytes);
        if (n > 0)
          probe.Feed(std::string_view(bytes, static_cast<size_t>(n)));
        else if (n == 0 || errno != EINTR)
          break;
      }
    }
    decoder_.Feed(probe.TakeTyped(), Now());
    answers = probe.answers();
    if (!cell.known() && answers.area_width_px > 0 && answers.area_height_px > 0 && COLS > 0 &&
        LINES > 0)
      cell = {answers.area_width_px / COLS, answers.area_height_px / LINES};
  }
  const GraphicsKind kind = ChooseGraphics(choice, multiplexer, answers, cell.known());
  if (kind == GraphicsKind::kBraille) return;
  const PixelLimit limit = kind == GraphicsKind::kSixel
                               ? PixelLimit{answers.sixel_max_width_px, answers.sixel_max_height_px}
                               : PixelLimit{};
  picture_ = std::make_unique<PictureSender>(kind, cell.known() ? cell : kAssumedCell, limit);
}

void TerminalFrontEnd::Restore() {
  if (!active_) return;
  active_ = false;
  g_active = nullptr;
  if (picture_) {
    bool redraw = false;
    WriteAll(picture_->BreakOff() + picture_->Remove(&redraw));
    if (redraw) {  // a sixel picture's pixels go with the cells under them
      clearok(curscr, TRUE);
      werase(stdscr);
      ::wrefresh(stdscr);
    }
    picture_.reset();
  }
  session_.Close();
  signals_.Uninstall();
}

void TerminalFrontEnd::ApplyResize() {
  ClearResize();
  CloseOpenPicture();
  session_.FollowWindowSize();
  cells_.RedrawWhole();
  too_small_ = false;
  picture_screen_ready_ = false;
  if (picture_) {
    if (const CellSize cell = KernelCellSize(); cell.known()) picture_->SetCellSize(cell);
    picture_->Forget();
  }
}

// Before ncurses writes: a picture broken off on its way is closed, or the terminal would
// take what follows as part of it.
void TerminalFrontEnd::CloseOpenPicture() {
  if (!picture_) return;
  WriteAll(picture_->BreakOff());
  RingDeferredBeep();
}

void TerminalFrontEnd::RingDeferredBeep() {
  if (!beep_after_picture_ || picture_->sending()) return;
  beep_after_picture_ = false;
  ::beep();
}

void TerminalFrontEnd::RemovePicture() {
  if (!picture_) return;
  picture_screen_ready_ = false;
  if (!picture_->shown()) {
    CloseOpenPicture();
    return;
  }
  bool redraw = false;
  WriteAll(picture_->BreakOff() + picture_->Remove(&redraw));
  if (redraw) clearok(curscr, TRUE);
  cells_.RedrawWhole();
}

void TerminalFrontEnd::SendPiece() {
  if (!picture_ || !picture_->sending()) return;
  if (WriteAll(picture_->NextPiece()))
    picture_->PieceSent();
  else
    picture_->BreakOff();  // the terminal is gone: nothing more to send
  RingDeferredBeep();
}

void TerminalFrontEnd::PresentPicture(const Display& display) {
  const bool fresh = !picture_screen_ready_;
  if (fresh) {
    CloseOpenPicture();
    cells_.ClearForPicture();
    picture_->Forget();
    picture_screen_ready_ = true;
  }
  // The same version of the same page is the picture already sent or on its way.
  const uint64_t version = display.graphics.version();
  if (fresh || &display != picture_display_ || display.mode != picture_mode_ ||
      version != picture_version_)
    picture_->Show(display.graphics, LINES, COLS);
  picture_display_ = &display;
  picture_mode_ = display.mode;
  picture_version_ = display.graphics.version();
  SendPiece();  // the first piece at once; the rest while waiting for keys
}

void TerminalFrontEnd::Present(const Display& display) {
  if (!active_) return;
  last_display_ = &display;
  if (ResizeCame()) ApplyResize();

  if (cells_.TooSmall()) {
    RemovePicture();
    CloseOpenPicture();
    if (!too_small_) cells_.DrawTooSmall();
    too_small_ = true;
    cells_.RedrawWhole();
    return;
  }
  too_small_ = false;

  if (display.graphics_mode() && picture_) {
    PresentPicture(display);
    return;
  }
  RemovePicture();
  cells_.Show(display);
}

bool TerminalFrontEnd::TakeKeys(KeyBuffer& keys) {
  std::vector<std::string> decoded = decoder_.TakeKeys();
  for (std::string& k : decoded) keys.Push(std::move(k));
  return !decoded.empty();
}

void TerminalFrontEnd::WaitForInput(Millis limit) {
  // While a picture is on its way the wait also ends when the terminal can take more;
  // keys go first.
  const bool sending = picture_ && picture_->sending();
  pollfd fds[3] = {{signals_.wake_fd(), POLLIN, 0},
                   {input_ended_ ? -1 : STDIN_FILENO, POLLIN, 0},
                   {STDOUT_FILENO, POLLOUT, 0}};
  const nfds_t count = sending ? 3 : input_ended_ ? 1 : 2;
  const int wait_ms =
      static_cast<int>(std::clamp<Millis::rep>(limit.count(), 0, std::numeric_limits<int>::max()));
  if (poll(fds, count, wait_ms) <= 0) return;  // nothing, or a signal (its flag is read next)
  const bool typed = !input_ended_ && (fds[1].revents & (POLLIN | POLLHUP | POLLERR));
  if (sending && !typed && (fds[2].revents & (POLLOUT | POLLHUP | POLLERR))) SendPiece();
  if (fds[0].revents & POLLIN) {
    char drain[64];
    while (read(signals_.wake_fd(), drain, sizeof drain) > 0) {
    }
  }
  if (typed) {
    char bytes[512];
    const ssize_t n = read(STDIN_FILENO, bytes, sizeof bytes);
    if (n > 0) {
      decoder_.Feed(std::string_view(bytes, static_cast<size_t>(n)), Now());
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      // End of keyboard input (or the terminal went away): what was typed still counts.
      input_ended_ = true;
      decoder_.Advance(decoder_.deadline());
    }
  }
}

InputStatus TerminalFrontEnd::Pump(KeyBuffer& keys, Millis wait) {
  if (!active_) return InputStatus::kEnded;
  const Millis until = Now() + wait;
  bool got_keys = false, waited = false;
  for (;;) {
    if (ResizeCame()) {
      ApplyResize();
      if (last_display_ != nullptr) Present(*last_display_);
    }
    if (EndSignalCame()) ended_ = true;
    const Millis now = Now();
    decoder_.Advance(now);
    got_keys |= TakeKeys(keys);
    if (ended_ || input_ended_) break;
    // The rest of a sequence is waited for even past `wait`: it comes within moments.
    const Millis limit = decoder_.waiting() ? decoder_.deadline() : got_keys ? now : until;
    if (waited && now >= limit) break;
    waited = true;
    WaitForInput(limit - now);
  }
  return ended_ || input_ended_ ? InputStatus::kEnded : InputStatus::kOk;
}

}  // namespace

std::unique_ptr<FrontEnd> MakeTerminalFrontEnd(std::string* error) {
  auto front_end = std::make_unique<TerminalFrontEnd>();
  if (!front_end->Start(error)) return nullptr;
  return front_end;
}

}  // namespace lokr
