#pragma once
// The date and time printed on the report.

#include <string>

#include "core/wall_time.h"

namespace lokr {

// The report's date ("MM-DD-YYYY") and time ("HH:MM:SS") of one instant rounded to the
// nearest second, the carry running into minutes, hours and the date.
struct ReportStamp {
  std::string date, time;
};
ReportStamp StampOf(const WallTime& now);

}  // namespace lokr
