#include "cli/chargepump/cp_lock_stop.h"

#include <atomic>
#include <chrono>

namespace lokr::cli {

namespace {

volatile std::sig_atomic_t g_stop_signal = 0;

extern "C" void NoteStopSignal(int number) { g_stop_signal = number; }

constexpr auto kPoll = std::chrono::milliseconds(5);

}  // namespace

SignalStopWatch::SignalStopWatch() {
  g_stop_signal = 0;
  previous_term_ = std::signal(SIGTERM, NoteStopSignal);
  previous_int_ = std::signal(SIGINT, NoteStopSignal);
  watcher_ = std::jthread([this](std::stop_token ended) {
    while (!ended.stop_requested()) {
      if (g_stop_signal != 0) {
        source_.request_stop();
        return;
      }
      std::this_thread::sleep_for(kPoll);
    }
  });
}

SignalStopWatch::~SignalStopWatch() {
  watcher_.request_stop();
  watcher_.join();
  std::signal(SIGTERM, previous_term_);
  std::signal(SIGINT, previous_int_);
}

int SignalStopWatch::signal_number() const { return g_stop_signal; }

}  // namespace lokr::cli
