#pragma once
// The results page: every figure of the finished design under the detector's heading.

#include "screens/app.h"

namespace lokr {

// Draws the page from the design record and records the detector heading and its column
// for the report (both kept when the detector type is none of 1 to 6).
void DrawResultsPage(App& app);

}  // namespace lokr
