#pragma once
// A stop request for a long simulation from outside: SIGTERM or SIGINT while it runs
// becomes a std::stop_token's request within a few milliseconds (a watcher thread polls
// the flag the handler sets, since requesting a stop is not safe inside a handler). The
// handlers before are put back when the watch ends.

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

  std::stop_token token() const { return source_.get_token(); }
  // The signal that asked for the stop, 0 for none.
  int signal_number() const;

 private:
  std::stop_source source_;
  std::jthread watcher_;
  void (*previous_term_)(int) = SIG_DFL;
  void (*previous_int_)(int) = SIG_DFL;
};

}  // namespace lokr::cli
