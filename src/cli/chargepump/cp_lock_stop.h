#pragma once
// A stop request for a long simulation from outside: SIGTERM or SIGINT while it runs, or
// the end of standard input where that is a pipe or a socket (whoever started the run has
// gone), becomes a std::stop_token's request within a few milliseconds. A watcher thread
// polls the flag the handler sets (requesting a stop is not safe inside a handler) and the
// input. The handlers before are put back when the watch ends. A run whose output is
// captured (the Python module's) is stopped by its caller instead: the watch then touches
// no signal and no input, and its token is the capture's.

#include <csignal>
#include <stop_token>
#include <thread>

namespace lokr::cli {

class SignalStopWatch {
 public:
  SignalStopWatch();
  ~SignalStopWatch();
  SignalStopWatch(const SignalStopWatch&) = delete;
  SignalStopWatch& operator=(const SignalStopWatch&) = delete;

  std::stop_token token() const;
  // The exit status of a run stopped early: 128 plus the signal, 128 + SIGHUP where the
  // input ended.
  int StoppedStatus() const;

 private:
  bool captured_ = false;
  std::stop_source source_;
  std::jthread watcher_;
  void (*previous_term_)(int) = SIG_DFL;
  void (*previous_int_)(int) = SIG_DFL;
};

}  // namespace lokr::cli
