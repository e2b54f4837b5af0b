#pragma once
// What a front-end does for the program: show the display, deliver keys, sound the bell.
// Implementations: the terminal (ncurses), the SDL window, and the scripted one of tests.

#include <chrono>

#include "platform/display.h"
#include "platform/key_buffer.h"

namespace lokr {

enum class InputStatus {
  kOk,
  kEnded,  // the input is gone for good: end of keyboard input, window closed, a signal
};

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  // Shows the display if it changed since it was last shown.
  virtual void Present(const Display& display) = 0;
  // Waits up to `wait` for input and appends the keys that came, in order. Never spins:
  // a real front-end blocks in its event wait for the given time.
  virtual InputStatus Pump(KeyBuffer& keys, std::chrono::milliseconds wait) = 0;
  virtual void Beep() = 0;
};

// Thrown by the key reader when the front-end reports that input has ended; the program
// then ends as Q on the option menu does.
struct InputEnded {};

}  // namespace lokr
