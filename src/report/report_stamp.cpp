/*
 * Turns a broken-down wall-clock time into the report's date and time strings. The fields are
 * first joined into one count of seconds, so that rounding is a plain addition. That count is then
 * split again into a calendar day and a clock time.
 */
#include "report/report_stamp.h"

#include <chrono>
#include <cstdio>

namespace lokr {

namespace {

// The remainder keeps the text at two digits: 7 gives "07" and 123 gives "23".
std::string TwoDigits(unsigned v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02u", v % 100);
  return buf;
}

}  // namespace

ReportStamp StampOf(const WallTime& now) {
  using namespace std::chrono;
  const sys_days day{year{now.year} / month{static_cast<unsigned>(now.month)} /
                     std::chrono::day{static_cast<unsigned>(now.day)}};
  sys_seconds t = day + hours{now.hour} + minutes{now.minute} + seconds{now.second};
  // Added before the day is split off, so 23:59:59.500 becomes 00:00:00 of the following day.
  if (now.millisecond >= 500) t += seconds{1};
  const sys_days rounded_day = floor<days>(t);
  const year_month_day ymd{rounded_day};
  const hh_mm_ss<seconds> clock{t - rounded_day};
  char date[16];
  std::snprintf(date, sizeof date, "%s-%s-%04d", TwoDigits(unsigned(ymd.month())).c_str(),
                TwoDigits(unsigned(ymd.day())).c_str(), int(ymd.year()));
  return {date, TwoDigits(static_cast<unsigned>(clock.hours().count())) + ":" +
                    TwoDigits(static_cast<unsigned>(clock.minutes().count())) + ":" +
                    TwoDigits(static_cast<unsigned>(clock.seconds().count()))};
}

}  // namespace lokr
