#pragma once
// The clock the terminal front-end times keys, waits and the start-up questions by: a
// steady one, so a change of the wall clock neither ends a wait nor stretches it.

#include <chrono>

namespace lokr {

inline std::chrono::milliseconds SteadyNow() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
}

}  // namespace lokr
