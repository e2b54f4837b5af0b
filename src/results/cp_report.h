#pragma once
// The printed report of a charge-pump loop, in the layout of the active loop's report:
// the printer reset, the version, the title with the date and time, the filter's heading,
// an empty line, one "label = value" line a figure of the results page, the form feed
// where the display configuration asks for it.

#include <string>

#include "core/wall_time.h"
#include "screens/app.h"
#include "screens/cp_loop.h"

namespace lokr {

std::string CpReportText(const CpLoopResult& loop, int form_feed_setting, const WallTime& now);

// Sends the report to the first printer; a printer failure shows its error screen and
// gives false (the caller draws the results page again).
bool PrintCpReport(App& app, const CpLoopResult& loop);

}  // namespace lokr
