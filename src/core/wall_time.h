#pragma once
// A local date and time as the wall clock gives it, to the millisecond.

namespace lokr {

struct WallTime {
  int year, month, day, hour, minute, second;
  int millisecond;
};

}  // namespace lokr
