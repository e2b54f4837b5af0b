/*
 * Backs the clock interface with the system's steady clock, local calendar time and thread sleep,
 * so measured intervals don't jump when the date is changed.
 */
#include "platform/clock.h"

#include <ctime>
#include <thread>

namespace lokr {

double SystemClock::Seconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

WallTime SystemClock::Now() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&t, &tm);
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  // tm counts years from 1900 and months from 0: 126 and 11 become 2026 and 12.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,          tm.tm_hour,
          tm.tm_min,         tm.tm_sec,     static_cast<int>(ms)};
}

void SystemClock::Sleep(std::chrono::milliseconds d) { std::this_thread::sleep_for(d); }

}  // namespace lokr
