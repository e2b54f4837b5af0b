#include "cli/chargepump/cp_lock_stop.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

#include "cli/command_output.h"

namespace lokr::cli {

namespace {

volatile std::sig_atomic_t g_stop_signal = 0;

extern "C" void NoteStopSignal(int number) { g_stop_signal = number; }

constexpr int kPollMs = 5;

// Standard input is watched only where its end means its writer has gone.
bool InputIsAPipe() {
  struct stat s {};
  return ::fstat(0, &s) == 0 && (S_ISFIFO(s.st_mode) || S_ISSOCK(s.st_mode));
}

// Whether the input has ended; what it brings is read and dropped.
bool InputEnded() {
  pollfd fd{0, POLLIN, 0};
  if (::poll(&fd, 1, 0) <= 0) return false;
  if (fd.revents & POLLIN) {
    char buffer[4096];
    return ::read(0, buffer, sizeof buffer) == 0;
  }
  return (fd.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

}  // namespace

SignalStopWatch::SignalStopWatch() {
  g_stop_signal = 0;
  captured_ = CurrentCapture() != nullptr;
  if (captured_) return;
  previous_term_ = std::signal(SIGTERM, NoteStopSignal);
  previous_int_ = std::signal(SIGINT, NoteStopSignal);
  watcher_ = std::jthread([this, watch_input = InputIsAPipe()](const std::stop_token& ended) {
    while (!ended.stop_requested()) {
      if (watch_input && InputEnded()) g_stop_signal = SIGHUP;
      if (g_stop_signal != 0) {
        source_.request_stop();
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    }
  });
}

SignalStopWatch::~SignalStopWatch() {
  if (captured_) return;
  watcher_.request_stop();
  watcher_.join();
  std::signal(SIGTERM, previous_term_);
  std::signal(SIGINT, previous_int_);
}

std::stop_token SignalStopWatch::token() const {
  return captured_ ? CommandStopToken() : source_.get_token();
}

int SignalStopWatch::StoppedStatus() const { return 128 + (captured_ ? SIGINT : g_stop_signal); }

}  // namespace lokr::cli
