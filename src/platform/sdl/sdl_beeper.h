#pragma once
// The bell of the window: a short tone through the sound device, opened on the first
// beep. Without a sound device a beep is silent; it never fails.

#include <cstdint>

namespace lokr::sdl {

class Beeper {
 public:
  Beeper() = default;
  Beeper(const Beeper&) = delete;
  Beeper& operator=(const Beeper&) = delete;
  ~Beeper();

  void Beep();

 private:
  bool Open();

  enum class State { kClosed, kOpen, kUnavailable };
  State state_ = State::kClosed;
  uint32_t device_ = 0;
  int rate_hz_ = 0;
};

}  // namespace lokr::sdl
