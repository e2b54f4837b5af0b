// The terminal front-end: ties the pieces together. The session takes the terminal over
// and gives it back; the signal handlers only set flags and wake the wait; the cell display
// draws the 80x25 screen through ncursesw, which sends only what changed; where the
// terminal shows pictures (sixel or kitty, asked at start-up), the graphics page is one
// picture instead, written in pieces between key reads; keys are read raw in the input
// wait and decoded by KeyDecoder, so every terminal's sequences go through one tested
// table. The terminal is put back by the destructor, at exit, and by the handlers of
// fatal signals.

#include "platform/terminal/terminal_front_end.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/terminal/graphics_detection.h"
#include "platform/terminal/terminal_cell_display.h"
#include "platform/terminal/terminal_clock.h"
#include "platform/terminal/terminal_input_wait.h"
#include "platform/terminal/terminal_picture.h"
#include "platform/terminal/terminal_session.h"
#include "platform/terminal/terminal_signals.h"

namespace lokr {

namespace {

using Millis = std::chrono::milliseconds;

// The front-end that has the terminal, for the restore at exit: exit() may be called
// from anywhere without the front-end being destroyed.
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
    // Inside a sixel image on its way the bell would be taken as part of it: it sounds
    // after.
    if (picture_ && picture_->HoldBell()) return;
    session_.Bell();
  }

 private:
  void ApplyResize();
  void PresentPicture(const Display& display);
  void RemovePicture();

  bool active_ = false;
  TerminalSession session_;
  TerminalSignals signals_;
  CellDisplay cells_;
  InputWait input_;
  // Null when the graphics page is drawn in braille cells.
  std::unique_ptr<TerminalPicture> picture_;
  bool ended_ = false;  // an end signal came: every later Pump reports the end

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
  picture_ = DetectTerminalPicture(input_.decoder());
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
    got_keys |= input_.TakeKeys(keys, now);
    if (ended_ || input_.ended()) break;
    const Millis limit = input_.WaitEnd(now, until, got_keys);
    if (waited && now >= limit) break;
    waited = true;
    input_.Wait(limit - now, signals_.wake_fd(), picture_.get());
  }
  return ended_ || input_.ended() ? InputStatus::kEnded : InputStatus::kOk;
}

}  // namespace

std::unique_ptr<FrontEnd> MakeTerminalFrontEnd(std::string* error) {
  auto front_end = std::make_unique<TerminalFrontEnd>();
  if (!front_end->Start(error)) return nullptr;
  return front_end;
}

}  // namespace lokr
