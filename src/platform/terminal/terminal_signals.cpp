// The terminal front-end's signal handlers; see terminal_signals.h.

#include "platform/terminal/terminal_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <iterator>

#include "platform/stop_request.h"
#include "platform/terminal/terminal_session.h"

namespace lokr {

namespace {

// ---- State shared with the handlers ----------------------------------------------------

volatile std::sig_atomic_t g_end_signal = 0;
volatile std::sig_atomic_t g_resized = 0;
int g_wake_fd = -1;  // write end of the pipe that wakes the input wait

void WakeUp() {
  if (g_wake_fd >= 0) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = write(g_wake_fd, &byte, 1);
    errno = saved;
  }
}

extern "C" void OnEndSignal(int signal_number) {
  g_end_signal = signal_number;
  RequestStop();
  WakeUp();
}

extern "C" void OnResize(int) {
  g_resized = 1;
  WakeUp();
}

// A crash, an abort or any other signal whose default ends the program: put the terminal
// back, then die of the signal as before.
extern "C" void OnFatalSignal(int signal_number) {
  RestoreTerminalNow();
  std::signal(signal_number, SIG_DFL);
  std::raise(signal_number);
}

// These end the program as Q on the option menu does.
constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP};
// Every other signal whose default action ends the process (the real-time signals too,
// see FatalSignals), except SIGPIPE, which is ignored: writes report their errors.
constexpr int kFixedFatalSignals[] = {
    SIGSEGV,   SIGBUS,  SIGFPE,  SIGILL,  SIGABRT, SIGQUIT,   SIGTRAP, SIGSYS,
    SIGUSR1,   SIGUSR2, SIGALRM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};

std::vector<int> FatalSignals() {
  std::vector<int> signals(std::begin(kFixedFatalSignals), std::end(kFixedFatalSignals));
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) signals.push_back(s);
  return signals;
}

}  // namespace

bool EndSignalCame() { return g_end_signal != 0; }
bool ResizeCame() { return g_resized != 0; }
void ClearResize() { g_resized = 0; }

bool TerminalSignals::Install() {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return false;
  for (int fd : pipe_fds) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  wake_read_fd_ = pipe_fds[0];
  g_wake_fd = pipe_fds[1];
  g_end_signal = 0;
  g_resized = 0;
  ClearStopRequest();

  for (int s : kEndSignals) Catch(s, OnEndSignal, 0);
  Catch(SIGWINCH, OnResize, SA_RESTART);
  // The default is back on entry and the signal is not held off in the handler, so the
  // handler's own raise (or a fault inside it) ends the program at once.
  for (int s : FatalSignals()) Catch(s, OnFatalSignal, SA_RESETHAND | SA_NODEFER);
  Catch(SIGPIPE, SIG_IGN, 0);
  return true;
}

void TerminalSignals::Catch(int signal_number, void (*handler)(int), int flags) {
  struct sigaction action = {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = handler;
  action.sa_flags = flags;
  replaced_.push_back({signal_number, {}});
  sigaction(signal_number, &action, &replaced_.back().action);
}

void TerminalSignals::Uninstall() {
  for (const Replaced& r : replaced_) sigaction(r.signal_number, &r.action, nullptr);
  replaced_.clear();
  close(wake_read_fd_);
  close(g_wake_fd);
  wake_read_fd_ = g_wake_fd = -1;
}

}  // namespace lokr
