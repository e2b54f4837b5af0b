#pragma once
// The printed design report of the app's design, and its printing on the first printer.

#include <string>

#include "core/wall_time.h"
#include "report/report_stamp.h"
#include "report/report_text.h"
#include "screens/app.h"

namespace lokr {

// The report of the app's design under the heading the results page last showed, with
// the form feed line when the display configuration asks for it.
std::string ReportText(const App& app, const WallTime& now);

// Sends the report to the first printer. A printer failure is raised so that the error
// screen continues, after Enter, at the results page.
void PrintReport(App& app);

}  // namespace lokr
