#pragma once
// The printed design report: plain text lines for the first printer.

#include <string>

#include "platform/clock.h"
#include "screens/app.h"

namespace lokr {

// The report's date ("MM-DD-YYYY") and time ("HH:MM:SS") of one instant rounded to the
// nearest second, the carry running into minutes, hours and the date.
struct ReportStamp {
  std::string date, time;
};
ReportStamp StampOf(const WallTime& now);

// Every byte of the report, each line ended by CR LF, with the form feed line when the
// display configuration asks for it.
std::string ReportText(const App& app, const WallTime& now);

// Sends the report to the first printer. A printer failure is raised so that the error
// screen continues, after Enter, at the results page.
void PrintReport(App& app);

}  // namespace lokr
