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

#include "platform/terminal/graphics_detection.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/terminal_cell_display.h"
#include "platform/terminal/terminal_clock.h"
#include "platform/terminal/terminal_picture.h"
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
    if (picture_ && picture_->HoldBell()) return;
    session_.Bell();
  }

 private:
  void ApplyResize();
  bool TakeKeys(KeyBuffer& keys);
  void WaitForInput(Millis limit);
  void PresentPicture(const Display& display);
  void RemovePicture();

  bool active_ = false;
  TerminalSession session_;
  TerminalSignals signals_;
  CellDisplay cells_;

  KeyDecoder decoder_;
  // Null when the graphics page is drawn in braille cells.
  std::unique_ptr<TerminalPicture> picture_;
  bool input_ended_ = false;
  bool ended_ = false;

  const Display* last_display_ = nullptr;  // shown again after a resize
  bool too_small_ = false;                 // the message says so; drawn once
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
  picture_ = DetectTerminalPicture(decoder_);
  cells_.Start(unicode);
  session_.NoteRestoreBytes(picture_ ? picture_->ExitBytes() : std::string());
  return true;
}

void TerminalFrontEnd::Restore() {
  if (!active_) return;
  active_ = false;
  g_active = nullptr;
  if (picture_) {
    picture_->TakeDown();
    picture_.reset();
  }
  session_.Close();
  signals_.Uninstall();
}

void TerminalFrontEnd::ApplyResize() {
  ClearResize();
  if (picture_) picture_->CloseOpen();
  session_.FollowWindowSize();
  cells_.RedrawWhole();
  too_small_ = false;
  if (picture_) picture_->AfterResize();
}

void TerminalFrontEnd::RemovePicture() {
  if (picture_ && picture_->Remove()) cells_.RedrawWhole();
}

void TerminalFrontEnd::PresentPicture(const Display& display) {
  if (!picture_->screen_ready()) {
    picture_->CloseOpen();
    cells_.ClearForPicture();
    picture_->ScreenCleared();
  }
  picture_->Show(display);
}

void TerminalFrontEnd::Present(const Display& display) {
  if (!active_) return;
  last_display_ = &display;
  if (ResizeCame()) ApplyResize();

  if (cells_.TooSmall()) {
    RemovePicture();
    if (picture_) picture_->CloseOpen();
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
  if (sending && !typed && (fds[2].revents & (POLLOUT | POLLHUP | POLLERR))) picture_->SendPiece();
  if (fds[0].revents & POLLIN) {
    char drain[64];
    while (read(signals_.wake_fd(), drain, sizeof drain) > 0) {
    }
  }
  if (typed) {
    char bytes[512];
    const ssize_t n = read(STDIN_FILENO, bytes, sizeof bytes);
    if (n > 0) {
      decoder_.Feed(std::string_view(bytes, static_cast<size_t>(n)), SteadyNow());
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      // End of keyboard input (or the terminal went away): what was typed still counts.
      input_ended_ = true;
      decoder_.Advance(decoder_.deadline());
    }
  }
}

InputStatus TerminalFrontEnd::Pump(KeyBuffer& keys, Millis wait) {
  if (!active_) return InputStatus::kEnded;
  const Millis until = SteadyNow() + wait;
  bool got_keys = false, waited = false;
  for (;;) {
    if (ResizeCame()) {
      ApplyResize();
      if (last_display_ != nullptr) Present(*last_display_);
    }
    if (EndSignalCame()) ended_ = true;
    const Millis now = SteadyNow();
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
