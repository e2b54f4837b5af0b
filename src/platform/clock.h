#pragma once
// Time: a monotonic clock for pauses, a wall clock for the report, and a way to idle.

#include <chrono>
#include <cstdint>

#include "core/wall_time.h"

namespace lokr {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual double Seconds() = 0;                       // monotonic
  virtual WallTime Now() = 0;                         // local date and time
  virtual void Sleep(std::chrono::milliseconds) = 0;  // idle without using the CPU
};

class SystemClock : public Clock {
 public:
  double Seconds() override;
  WallTime Now() override;
  void Sleep(std::chrono::milliseconds d) override;
};

// A clock for tests: time moves only when someone sleeps.
class FakeClock : public Clock {
 public:
  double Seconds() override { return seconds_; }
  WallTime Now() override { return now_; }
  void Sleep(std::chrono::milliseconds d) override { seconds_ += d.count() / 1000.0; }
  void SetNow(WallTime t) { now_ = t; }

 private:
  double seconds_ = 1000;
  WallTime now_{2026, 12, 23, 14, 5, 9, 0};
};

}  // namespace lokr
