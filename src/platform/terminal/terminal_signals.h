#pragma once
// The signals the terminal front-end answers. A handler may do next to nothing safely,
// so the handlers only set flags and wake the input wait through a pipe; the front-end
// reads the flags between waits. SIGINT, SIGTERM and SIGHUP end the program as Q on the
// option menu does, SIGWINCH marks a resize, every other signal whose default ends the
// process puts the terminal back first and then ends it as before, and SIGPIPE is
// ignored, so that writes report their errors.

#include <csignal>
#include <vector>

namespace lokr {

class TerminalSignals {
 public:
  // Opens the wake pipe, clears the flags and the stop request, and installs the
  // handlers, keeping the actions they replace. False, with nothing changed, when no
  // pipe can be had.
  bool Install();
  // Puts the replaced actions back and closes the pipe.
  void Uninstall();

  // The read end of the wake pipe, which the input wait watches and drains.
  int wake_fd() const { return wake_read_fd_; }

 private:
  void Catch(int signal_number, void (*handler)(int), int flags);

  struct Replaced {
    int signal_number;
    struct sigaction action;
  };
  std::vector<Replaced> replaced_;  // in the order installed
  int wake_read_fd_ = -1;
};

// Whether SIGINT, SIGTERM or SIGHUP came since Install.
bool EndSignalCame();
// Whether the window changed size since the last ClearResize.
bool ResizeCame();
void ClearResize();

}  // namespace lokr
